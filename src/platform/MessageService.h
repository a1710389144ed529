#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/Notice.h"

// Message boxes as a service: the window layer installs its toolkit implementation, tests install
// ScriptedMessageService, and code without a window shows nothing but the default's stderr line.
// util's own notices (util/Notice.h) reach the installed service too.
namespace sparvo {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The title of a message box that names none: the add-in's, not the host program's.
inline constexpr std::string_view kMessageTitle = "Sparvo";

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the text modally and returns the button the user chose. An empty title shows
  // kMessageTitle.
  virtual MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title = "") = 0;
};

// The first button of each set: what Enter would choose.
inline MsgAnswer DefaultAnswer(MsgButtons buttons) {
  return buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel ? MsgAnswer::Ok
                                                                      : MsgAnswer::Yes;
}

inline const char* AnswerName(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Ok:
      return "OK";
    case MsgAnswer::Cancel:
      return "Cancel";
    case MsgAnswer::Yes:
      return "Yes";
    case MsgAnswer::No:
      return "No";
  }
  return "?";
}

inline bool IsAnswerOf(MsgAnswer answer, MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK:
      return answer == MsgAnswer::Ok;
    case MsgButtons::OKCancel:
      return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
    case MsgButtons::YesNo:
      return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel:
      return answer != MsgAnswer::Ok;
  }
  return false;
}

// Without a window: prints the message on standard error and takes the default button.
class StderrMessageService : public MessageService {
 public:
  MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon /*icon*/,
                 const std::string& title = "") override {
    const MsgAnswer answer = DefaultAnswer(buttons);
    std::fprintf(stderr, "%s%s%s [%s]\n", title.c_str(), title.empty() ? "" : ": ", text.c_str(),
                 AnswerName(answer));
    return answer;
  }
};

// A question the script has no answer for, or an answer the box does not offer.
class ScriptedMessageError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// For tests: answers from a queue, records every message, never blocks. A message with only an
// OK button is answered Ok without taking a queued answer; any other box takes the next one and
// throws ScriptedMessageError when none is queued or the answer is not one of its buttons.
class ScriptedMessageService : public MessageService {
 public:
  struct Shown {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
    MsgAnswer answer;
  };

  void Queue(MsgAnswer answer) { answers_.push_back(answer); }
  const std::vector<Shown>& shown() const { return shown_; }
  std::size_t pending() const { return answers_.size(); }

  MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                 const std::string& title = "") override {
    MsgAnswer answer = MsgAnswer::Ok;
    if (buttons != MsgButtons::OK) {
      if (answers_.empty()) throw ScriptedMessageError("no answer queued for: " + text);
      answer = answers_.front();
      answers_.pop_front();
      if (!IsAnswerOf(answer, buttons)) {
        throw ScriptedMessageError(std::string("answer ") + AnswerName(answer) +
                                   " is not a button of: " + text);
      }
    }
    shown_.push_back({text, buttons, icon, title, answer});
    return answer;
  }

 private:
  std::deque<MsgAnswer> answers_;
  std::vector<Shown> shown_;
};

namespace detail {
inline std::shared_ptr<MessageService>& MessageServiceSlot() {
  static std::shared_ptr<MessageService> service = std::make_shared<StderrMessageService>();
  return service;
}
}  // namespace detail

// The process-wide message service.
inline MessageService& Messages() {
  return *detail::MessageServiceSlot();
}

// Installs a service; nullptr brings back the stderr default.
inline void SetMessageService(std::shared_ptr<MessageService> service) {
  detail::MessageServiceSlot() =
      service ? std::move(service) : std::make_shared<StderrMessageService>();
  SetNoticeSink(
      [](const std::string& text) { Messages().Show(text, MsgButtons::OK, MsgIcon::None); });
}

}  // namespace sparvo
