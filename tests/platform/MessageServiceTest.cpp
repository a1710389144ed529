/*
 * Tests the message-box service in two forms. One is a scripted service that answers questions
 * from a queue and records every box it shows. The other is the process-wide default reached
 * through Messages(), which prints each box to standard error and picks its first button.
 * SetMessageService swaps in another service until it is reset with nullptr. A question with
 * nothing queued, or whose queued answer its buttons don't offer, is expected to throw
 * ScriptedMessageError.
 */
#include "platform/MessageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace sparvo::test {
namespace {

TEST(ScriptedMessageService, AnswersFromTheQueueAndRecords) {
  ScriptedMessageService messages;
  messages.Queue(MsgAnswer::No);
  messages.Queue(MsgAnswer::Cancel);

  // An OK box answers Ok without touching the queue, so both queued answers stay for the two
  // questions that follow.
  EXPECT_EQ(messages.Show("Saved.", MsgButtons::OK, MsgIcon::Information), MsgAnswer::Ok);
  EXPECT_EQ(messages.pending(), 2u) << "an OK box takes no queued answer";
  EXPECT_EQ(messages.Show("Exit?", MsgButtons::YesNo, MsgIcon::Question, "Data save error"),
            MsgAnswer::No);
  EXPECT_EQ(messages.Show("Save changes?", MsgButtons::YesNoCancel, MsgIcon::Exclamation),
            MsgAnswer::Cancel);
  EXPECT_EQ(messages.pending(), 0u);

  // Every box is recorded in the order shown, OK boxes included, so index 1 is the "Exit?"
  // question with the answer it got.
  ASSERT_EQ(messages.shown().size(), 3u);
  const auto& exit = messages.shown()[1];
  EXPECT_EQ(exit.text, "Exit?");
  EXPECT_EQ(exit.buttons, MsgButtons::YesNo);
  EXPECT_EQ(exit.icon, MsgIcon::Question);
  EXPECT_EQ(exit.title, "Data save error");
  EXPECT_EQ(exit.answer, MsgAnswer::No);
  // A box shown without a title records an empty title.
  EXPECT_EQ(messages.shown()[0].title, "");
}

TEST(ScriptedMessageService, UnscriptedQuestionsFail) {
  // Each case gets a fresh service, so it is the empty queue that makes every question kind fail.
  for (const auto buttons : {MsgButtons::OKCancel, MsgButtons::YesNo, MsgButtons::YesNoCancel}) {
    ScriptedMessageService messages;
    EXPECT_THROW(messages.Show("Sure?", buttons, MsgIcon::Question), ScriptedMessageError);
  }
  // Each pair queues an answer that its buttons do not include, such as Yes for OKCancel, so an
  // answer is present and still throws.
  const struct {
    MsgAnswer answer;
    MsgButtons buttons;
  } notOffered[] = {{MsgAnswer::Yes, MsgButtons::OKCancel},
                    {MsgAnswer::Ok, MsgButtons::YesNo},
                    {MsgAnswer::Cancel, MsgButtons::YesNo},
                    {MsgAnswer::Ok, MsgButtons::YesNoCancel}};
  for (const auto& c : notOffered) {
    ScriptedMessageService messages;
    messages.Queue(c.answer);
    EXPECT_THROW(messages.Show("Sure?", c.buttons, MsgIcon::None), ScriptedMessageError);
  }
}

TEST(MessageService, DefaultPrintsAndTakesTheFirstButton) {
  const std::pair<MsgButtons, MsgAnswer> cases[] = {{MsgButtons::OK, MsgAnswer::Ok},
                                                    {MsgButtons::OKCancel, MsgAnswer::Ok},
                                                    {MsgButtons::YesNo, MsgAnswer::Yes},
                                                    {MsgButtons::YesNoCancel, MsgAnswer::Yes}};
  for (const auto& [buttons, answer] : cases) {
    // The expected line is "Title: text [Answer]"; for YesNo that is "Title: Some text [Yes]".
    testing::internal::CaptureStderr();
    EXPECT_EQ(Messages().Show("Some text", buttons, MsgIcon::Critical, "Title"), answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("Title: Some text [") + AnswerName(answer) + "]\n");
  }
}

TEST(MessageService, InstalledServiceIsUsedUntilReset) {
  auto scripted = std::make_shared<ScriptedMessageService>();
  SetMessageService(scripted);
  Messages().Show("one", MsgButtons::OK, MsgIcon::None);
  EXPECT_EQ(scripted->shown().size(), 1u);
  // Passing nullptr restores the printing default, and the scripted service records nothing more;
  // a box with no title prints without the "Title: " prefix.
  SetMessageService(nullptr);
  testing::internal::CaptureStderr();
  Messages().Show("two", MsgButtons::OK, MsgIcon::None);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two [OK]\n");
  EXPECT_EQ(scripted->shown().size(), 1u);
}

}  // namespace
}  // namespace sparvo::test
