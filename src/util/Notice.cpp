/*
 * Keeps one process-wide sink for notices; while none is installed, each notice goes to standard
 * error followed by " [OK]".
 */
#include "util/Notice.h"

#include <cstdio>
#include <utility>

namespace sparvo {
namespace {

NoticeSink& Sink() {
  static NoticeSink sink;
  return sink;
}

}  // namespace

void SetNoticeSink(NoticeSink sink) {
  Sink() = std::move(sink);
}

void ShowNotice(const std::string& text) {
  if (const NoticeSink& sink = Sink()) {
    sink(text);
  } else {
    std::fprintf(stderr, "%s [OK]\n", text.c_str());
  }
}

}  // namespace sparvo
