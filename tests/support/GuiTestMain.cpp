// The main() of the window tests: one QApplication on the offscreen platform (unless the caller
// chose another platform), then the tests. The offscreen screen has a known size: a desktop's,
// or the one the program names in SPARVO_TEST_SCREEN.

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef SPARVO_TEST_SCREEN
#define SPARVO_TEST_SCREEN "desktop"
#endif

int main(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || std::strcmp(platform, "offscreen") == 0) {
    const std::string configured = std::string("offscreen:configfile=") + SPARVO_TEST_DATA +
                                   "/screens/" + SPARVO_TEST_SCREEN + ".json";
    setenv("QT_QPA_PLATFORM", configured.c_str(), 1);
  }
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
