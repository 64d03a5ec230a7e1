/*
 * Checks AskQuestion against the global AskQuestionHook. With the default hook or a null hook it
 * answers at once with the most cautious choice the buttons offer. With a hook set, it passes
 * caption and text to the hook and fits the hook's answer to the buttons the question has.
 */
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using B = TQuestionButtons;
using A = TQuestionAnswer;

class QuestionTest : public ::testing::Test {
 protected:
  // AskQuestionHook is shared global state, so it is saved here and restored in TearDown to keep
  // one test's hook from reaching the next.
  void SetUp() override { saved_ = AskQuestionHook; }
  void TearDown() override { AskQuestionHook = saved_; }
  TAskQuestionHook saved_;
};

TEST_F(QuestionTest, DefaultGivesTheSafeAnswerWithoutBlocking) {
  EXPECT_EQ(AskQuestion(u"Overwrite x?", u"Confirmation", B::YesNo), A::No);
  EXPECT_EQ(AskQuestion(u"Proceed?", u"Confirmation", B::OkCancel), A::Cancel);
  EXPECT_EQ(AskQuestion(u"Save?", u"", B::YesNoCancel), A::Cancel);
  AskQuestionHook = nullptr;
  EXPECT_EQ(AskQuestion(u"Proceed?", u"", B::OkCancel), A::Cancel);
}

TEST_F(QuestionTest, HookAnswersWithTheButtonsTheQuestionHas) {
  // An answer the buttons cannot show falls back to the cautious one: Yes under OkCancel becomes
  // Cancel, and Ok or Cancel under YesNo becomes No.
  struct Case {
    B buttons;
    A hook_answer;
    A expected;
  } cases[] = {
      {B::OkCancel, A::Ok, A::Ok},        {B::OkCancel, A::Yes, A::Cancel},
      {B::YesNo, A::Yes, A::Yes},         {B::YesNo, A::Ok, A::No},
      {B::YesNo, A::Cancel, A::No},       {B::YesNoCancel, A::No, A::No},
      {B::YesNoCancel, A::Ok, A::Cancel}, {B::YesNoCancel, A::Yes, A::Yes},
  };
  std::u16string seen_caption, seen_text;
  for (const Case& c : cases) {
    AskQuestionHook = [&](const std::u16string& caption, const std::u16string& text, B) {
      seen_caption = caption;
      seen_text = text;
      return c.hook_answer;
    };
    EXPECT_EQ(AskQuestion(u"text", u"caption", c.buttons), c.expected);
  }
  EXPECT_EQ(seen_caption, u"caption");
  EXPECT_EQ(seen_text, u"text");
}

}  // namespace
}  // namespace Platform
