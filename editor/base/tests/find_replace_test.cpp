/*
 * Checks text search at two levels: the bare function on Shift-JIS bytes, and the dialog that
 * drives it from an editing view. The table part converts each UTF-8 literal, fills a FindState
 * and compares the byte offset that comes back. The dialog part is one long sequence, so each step
 * starts from the text, selection and dialog that the step before left behind.
 */
#include "editor/base/find_replace.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/base/tests/test_views.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/message_boxes.h"

namespace editor {
namespace {

// Both from and found count bytes of the converted text, not characters, and a found of -1 means
// no match. In "ペンとペン" each character takes two bytes, so the second "ペン" starts at 6.
struct FindCase {
  const char* name;
  const char* text;
  const char* what;
  bool matchCase, wholeWord, down;
  int from;
  int found;
};

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, InText) {
  const FindCase& c = GetParam();
  FindState state;
  state.what = Sjis(c.what);
  state.matchCase = c.matchCase;
  state.wholeWord = c.wholeWord;
  EXPECT_EQ(FindInText(Sjis(c.text), state, c.from, c.down), c.found);
}

// The closing lambda names each instance after its name field, so names must be unique and purely
// alphanumeric. In Upwards the search starts at 14; the match at 12 would end at 15, beyond that
// start, so the answer is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Find,
    testing::Values(FindCase{"Plain", "a pen and a Pen", "pen", false, false, true, 0, 2},
                    FindCase{"FromPosition", "a pen and a Pen", "pen", false, false, true, 3, 12},
                    FindCase{"MatchCase", "a Pen and a pen", "pen", true, false, true, 0, 12},
                    FindCase{"Upwards", "a pen and a pen", "pen", false, false, false, 14, 2},
                    FindCase{"WholeWord", "open pen", "pen", false, true, true, 0, 5},
                    FindCase{"WholeWordAtTheStart", "pen open", "pen", false, true, true, 0, 0},
                    // "ア" (83 41) ends in the byte of "A", but is no letter.
                    FindCase{"WholeWordAfterTwoByte", "アpen", "pen", false, true, true, 0, 2},
                    FindCase{"NotFound", "a pen", "cat", false, false, true, 0, -1},
                    FindCase{"TwoByte", "ペンとペン", "ペン", false, false, true, 1, 6},
                    // The bytes 81 42 ("。") inside "堰B" are no character of the text.
                    FindCase{"NoMatchAcrossCharacters", "堰B", "。", false, false, true, 0, -1},
                    // A trail byte that is a letter is not folded: "ア" is 83 41.
                    FindCase{"TrailByteIsNoLetter", "ア", "a", false, false, true, 0, -1}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FindReplace, DialogFindsAndReplaces) {
  platform::ui::ScriptedMessageBoxes boxes;
  auto view = ShownView("one two one two");
  ASSERT_TRUE(view->Commands().Execute(ID_EDIT_REPLACE));
  FindReplaceDialog* dialog = view->FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsFindOnly());
  EXPECT_FALSE(dialog->FindNextButton()->isEnabled()) << "nothing to find yet";
  dialog->WhatEdit()->setText("two");
  dialog->WithEdit()->setText("2");
  QTest::mouseClick(dialog->FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(view->GetSelText(), "two");
  int start = 0, end = 0;
  // "two" stands at 4 and at 12, so the selected text alone would not show which one was found.
  view->GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_TRUE(view->Commands().State(ID_EDIT_REPEAT).Enabled());
  emit dialog->ReplaceCurrent();
  EXPECT_EQ(view->GetWindowText(), "one 2 one two");
  EXPECT_EQ(view->GetSelText(), "two") << "and on to the next";
  emit dialog->ReplaceAll();
  EXPECT_EQ(view->GetWindowText(), "one 2 one 2");
  EXPECT_TRUE(boxes.Beeps().empty());
  // The command still counts as executed when the search finds nothing; only the beep tells the
  // difference.
  ASSERT_TRUE(view->Commands().Execute(ID_EDIT_REPEAT));
  EXPECT_EQ(boxes.Beeps().size(), 1u) << "nothing more: a beep";

  // Find replaces the replace dialog; closing forgets it.
  ASSERT_TRUE(view->Commands().Execute(ID_EDIT_FIND));
  ASSERT_NE(view->FindDialog(), nullptr);
  EXPECT_TRUE(view->FindDialog()->IsFindOnly());
  view->CloseFindDialog(false);
  EXPECT_NE(view->FindDialog(), nullptr) << "only a replace dialog would close";
  view->EnableFindDialog(false);
  EXPECT_FALSE(view->FindDialog()->isEnabled());
  view->CloseFindDialog(true);
  EXPECT_EQ(view->FindDialog(), nullptr);
}

}  // namespace
}  // namespace editor
