/*
 * Checks how the localization loader picks a language folder from registry values, and how it
 * loads, looks up and frees a string table. Each test writes a machine hive and a user hive
 * through TempRegistry and creates language folders under RootE/Resource. It then calls
 * GetResourceFolder, LoadResourceLibrary, Text or FreeResourceLibrary and compares the result, or
 * the messages the scripted service recorded. SetUp installs the scripted service before any load
 * so failures are captured. TearDown frees the table and removes the service, so no test sees
 * another's loaded state.
 */
#include "util/LoadLocalization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "support/TestFiles.h"

namespace sparvo::test {
namespace {

using namespace LoadLocalization;

namespace fs = std::filesystem;
using Registry::Hive;

// Folder of fixture string tables that Install copies from.
const fs::path kTables = fs::path(SPARVO_TEST_DATA) / "strings";

// Registry values and language folders under a temporary RootE; the scripted message service
// records what the loader shows.
class Localization : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageService(messages_); }
  void TearDown() override {
    FreeResourceLibrary();
    SetMessageService(nullptr);
  }

  // RootE is written as this path, so every language folder lives below Root()/Resource.
  fs::path Root() const { return reg_.dir() / "Torvelin E"; }
  fs::path Folder(const std::string& language) const { return Root() / "Resource" / language; }

  // Rewrites both hives whole on each call, so a value passed as nullopt is absent rather than
  // kept from an earlier case. With no cuArgs the user hive is written empty.
  void SetHostValues(std::optional<std::string> cuArgs, std::optional<std::string> lmArgs,
                     bool withRootE = true) {
    std::string machine = "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\n";
    // Leaving RootE out gives the loader an empty root; see WithoutRootETheFolderHangsFromTheRoot.
    if (withRootE) machine += "RootE=" + Root().string() + "\n";
    if (lmArgs) machine += "LmCmdArgs=" + *lmArgs + "\n";
    reg_.Write(Hive::LocalMachine, machine);
    reg_.Write(Hive::CurrentUser,
               cuArgs ? "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nCuCmdArgs=" + *cuArgs + "\n" : "");
  }

  // Copies the fixture under the loader's fixed file name, so the fixture's own name does not
  // matter. copy_file without options fails if the target exists, so each language can be
  // installed only once per folder.
  void Install(const std::string& language, const std::string& fixture) const {
    fs::create_directories(Folder(language));
    fs::copy_file(kTables / fixture, Folder(language) / kLibraryFileName);
  }

  TempRegistry reg_;
  // Held as shared_ptr so the test can still read what was shown after handing the service to the
  // loader.
  std::shared_ptr<ScriptedMessageService> messages_ = std::make_shared<ScriptedMessageService>();
};

struct FolderCase {
  const char* what;
  std::optional<std::string> cuArgs;
  std::optional<std::string> lmArgs;
  // Language folders created before the lookup; every other language folder is absent.
  std::vector<std::string> existing;
  std::string expected;  // language folder below RootE/Resource
};

// For "-fast -LANG German -x", -LANG is found after other tokens, German exists, and the user
// value wins over the machine's French. For "-LANG Spanish" the user folder is missing, so the
// machine's French is taken. With two blanks the token after -LANG is empty, and Folder("") is
// Resource itself, which exists because German was created below it.
TEST_F(Localization, ResourceFolder) {
  const FolderCase cases[] = {
      {"user language in any case of -LANG", "-lang German", std::nullopt, {"German"}, "German"},
      {"-LANG after other arguments",
       "-fast -LANG German -x",
       "-LANG French",
       {"German", "French"},
       "German"},
      {"user's missing folder falls to the machine's",
       "-LANG Spanish",
       "-LANG French",
       {"French"},
       "French"},
      {"no user value", std::nullopt, "-LANG French", {"French"}, "French"},
      {"no -LANG anywhere: English, existing or not", "-fast", "-x y", {"German"}, "English"},
      {"-LANGUAGE is not -LANG", "-LANGUAGE German", std::nullopt, {"German"}, "English"},
      {"only the first -LANG of a value counts",
       "-LANG Spanish -LANG German",
       std::nullopt,
       {"German"},
       "English"},
      {"both missing", "-LANG Spanish", "-LANG Italian", {"German"}, "English"},
      {"two blanks: the empty language tests Resource itself",
       "-LANG  German",
       std::nullopt,
       {"German"},
       ""},
      {"-LANG as the last token has no language", "-x -LANG", "-LANG French", {"French"}, "French"},
      {"-LANG alone", "-LANG", std::nullopt, {"German"}, "English"},
      {"a language holding a path is none",
       "-LANG ../../hives",
       "-LANG French",
       {"French"},
       "French"},
      {"backslash path", "-LANG German\\..", std::nullopt, {"German\\.."}, "English"},
      {"slash path", "-LANG German/sub", std::nullopt, {"German/sub"}, "English"},
      {"dot", "-LANG .", std::nullopt, {"German"}, "English"},
      {"dot dot", "-LANG ..", "-LANG German", {"German"}, "German"},
  };
  for (const auto& c : cases) {
    SetHostValues(c.cuArgs, c.lmArgs);
    // Clears the folders of the previous case so only this case's existing list is on disk; the
    // hives were replaced just above.
    fs::remove_all(Root());
    for (const auto& language : c.existing) fs::create_directories(Folder(language));
    EXPECT_EQ(GetResourceFolder(), Folder(c.expected)) << c.what;
  }
}

// Names are swapped between the hives: CuCmdArgs in the machine hive and LmCmdArgs in the user
// hive are both ignored, so the English default comes back even though German exists.
TEST_F(Localization, ResourceFolderReadsEachValueFromItsHive) {
  fs::create_directories(Folder("German"));
  // CuCmdArgs belongs to the user hive, LmCmdArgs to the machine hive.
  reg_.Write(Hive::LocalMachine, "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nRootE=" + Root().string() +
                                     "\nCuCmdArgs=-LANG German\n");
  reg_.Write(Hive::CurrentUser, "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nLmCmdArgs=-LANG German\n");
  EXPECT_EQ(GetResourceFolder(), Folder("English"));
}

TEST_F(Localization, WithoutRootETheFolderHangsFromTheRoot) {
  SetHostValues(std::nullopt, std::nullopt, /*withRootE=*/false);
  // With no RootE the root is empty, so the folder becomes the absolute /Resource/English.
  EXPECT_EQ(GetResourceFolder(), fs::path("/Resource/English"));
}

TEST_F(Localization, LoadLookUpAndFree) {
  SetHostValues("-LANG German", std::nullopt);
  Install("English", "ZorExternalRc.txt");
  Install("German", "ZorExternalRc-German.txt");

  // Before any load, a lookup gives "" rather than failing.
  EXPECT_EQ(Text(4528), "") << "nothing loaded yet";
  LoadResourceLibrary();
  // ASSERT stops the test here, since every lookup below needs a loaded table.
  ASSERT_NE(gResDllHandle, nullptr);
  EXPECT_EQ(Text(4528), "\xC3\x84nderungen an Sparvo speichern?");
  // 4512 exists in the English table (see TextsAndTheirLimit), yet it is not taken from there.
  EXPECT_EQ(Text(4512), "") << "the German table has no such text; nothing falls back";

  // A later load replaces the table: the resource folder is worked out anew.
  SetHostValues(std::nullopt, std::nullopt);
  // Neither hive has -LANG now, so this load takes the English folder and replaces the German
  // table.
  LoadResourceLibrary();
  EXPECT_EQ(LoadLocalizedString("any name", 4528), "Save changes to Sparvo?")
      << "the name chooses nothing";
  // Successful loads show no message.
  EXPECT_TRUE(messages_->shown().empty());

  FreeResourceLibrary();
  EXPECT_EQ(gResDllHandle, nullptr);
  EXPECT_EQ(Text(4528), "");
  FreeResourceLibrary();  // the report call frees twice; the second does nothing
  EXPECT_EQ(gResDllHandle, nullptr);
  // A load after freeing works again with the same folder.
  LoadResourceLibrary();
  EXPECT_EQ(Text(4528), "Save changes to Sparvo?");
}

TEST_F(Localization, TextsAndTheirLimit) {
  SetHostValues(std::nullopt, std::nullopt);
  Install("English", "ZorExternalRc.txt");
  LoadResourceLibrary();
  std::string euros;
  // Each round adds a, b and one three-byte character: 85 rounds give 255 characters in 425 bytes.
  for (int i = 0; i < 85; ++i) euros += "ab\xE2\x82\xAC";
  // 4602 exists with empty text and 4999 does not, yet both read as ""; a negative number also
  // gives "". In 4600 the table's escapes become a line break and a tab, while C:\Sparvo keeps its
  // backslash.
  const struct {
    std::int32_t number;
    std::string expected;
  } cases[] = {
      {4512,
       "Cannot create output file. Make sure that the file is not in use by another "
       "application."},
      {4600, "Line one\nLine two\tafter a tab, one \\ backslash, C:\\Sparvo kept"},
      {4601, "  blanks at both ends  "},
      {4602, ""},
      {4999, ""},
      {-4512, ""},
      // 255 characters, not bytes, and never half a character.
      {4700, euros},
      {4701, std::string(254, 'x') + "\xF0\x9F\x98\x80"},
      {4702,
       [] {
         std::string s;
         for (int i = 0; i < 255; ++i) s += "\xC3\xA4";
         return s;
       }()},
  };
  // Each of 4700 to 4702 is expected at exactly 255 characters: 425, 258 and 510 bytes in turn, so
  // the limit counts UTF-8 characters.
  for (const auto& c : cases) EXPECT_EQ(Text(c.number), c.expected) << c.number;
}

// Three causes of failure after a successful German load. Each must leave no table and show
// exactly one message ending in that case's code, with OK as the only button and no icon.
TEST_F(Localization, FailedLoadShowsTheOneLiteralMessage) {
  SetHostValues("-LANG German", std::nullopt);
  Install("German", "ZorExternalRc-German.txt");
  LoadResourceLibrary();
  ASSERT_NE(gResDllHandle, nullptr);
  // From now on the load looks in the English folder; a failure drops the table loaded before.
  SetHostValues(std::nullopt, std::nullopt);

  const struct {
    const char* what;
    std::function<void()> arrange;
    std::string code;
  } cases[] = {
      {"missing file", [] {}, "2"},
      {"folder in the file's place",
       [this] { fs::create_directories(Folder("English") / kLibraryFileName); }, "21"},
      {"malformed table",
       [this] {
         // Removes the folder the previous case left where the file goes; otherwise Install's
         // copy_file would fail.
         fs::remove_all(Folder("English"));
         Install("English", "ZorExternalRc-malformed.txt");
       },
       "8"},
  };
  // Cases run in order and build on each other: the first finds no English folder at all, the
  // second leaves a folder in the file's place, and the third clears it before installing.
  for (const auto& c : cases) {
    c.arrange();
    LoadResourceLibrary();
    // The failed load also drops the German table loaded before the loop.
    EXPECT_EQ(gResDllHandle, nullptr) << c.what;
    EXPECT_EQ(Text(4528), "") << c.what;
    ASSERT_EQ(messages_->shown().size(), 1u) << c.what;
    const auto& shown = messages_->shown().front();
    EXPECT_EQ(shown.text, "Failed to load the specified library with error code " + c.code)
        << c.what;
    EXPECT_EQ(shown.buttons, MsgButtons::OK);
    EXPECT_EQ(shown.icon, MsgIcon::None);
    // A fresh service for each case, so the size check of 1 counts only this case's message.
    messages_ = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages_);
  }
}

}  // namespace
}  // namespace sparvo::test
