/*
 * Checks CTextRange, a pair of byte positions over an edit control, by building ranges on a shown
 * view and comparing their positions and text after each call. Unit searches and length limits run
 * as tables of cases. Edits run as a sequence in which each step works on the text the step before
 * it left, so their order matters. The fixture owns the view and a range is given just a pointer
 * to it, so the view has to outlive the ranges in use. Ranges are half-open: [5,9) stops before
 * the character at 9.
 */
#include "editor/base/text_range.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/base/tests/test_views.h"
#include "platform/text/testing/sjis_literal.h"

namespace editor {
namespace {

// The ranges work on the editor's view, a rich-text control over the GUI layer's model.
class TextRangeTest : public testing::Test {
 protected:
  // Each call replaces the fixture's view and destroys the one before it, so a range built on an
  // earlier result must not be used after the next call. The fixture keeps ownership of the
  // returned control.
  RichEditControl* Control(const std::string& text) {
    control_ = ShownView(text);
    return control_.get();
  }
  std::unique_ptr<CSentEditorView> control_;
};

struct UnitCase {
  const char* name;
  std::string text;
  int pos;
  int start, end;  // the unit, or -1, -1 when there is none
};

class Units : public TextRangeTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(Units, AroundPosition) {
  const UnitCase& c = GetParam();
  // The range begins as 3,3, which is no expected unit in the table, so a range left alone can be
  // told from one that was set.
  CTextRange range(Control(c.text), 3, 3);
  const bool found = range.SelectUnitAt(c.pos);
  if (c.start < 0) {
    EXPECT_FALSE(found);
    EXPECT_EQ(range.GetStart(), 3) << "a failed search leaves the range";
    EXPECT_EQ(range.GetEnd(), 3);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(range.GetStart(), c.start);
  EXPECT_EQ(range.GetEnd(), c.end);
}

const std::string kMixed = "one\r\ntwo\nthree\rfour";  // units [0,5) [5,9) [9,15) [15,19)

// Position 4 is the LF of a CR LF and still belongs to [0,5). The end of the text belongs to the
// last unit while that unit has no line end: 19 gives [15,19), but 6 in "a\r\nb\r\n" gives none.
// Positions count bytes: four two-byte characters and the CR LF make [0,10), and position 3 there
// is the second byte of a character.
INSTANTIATE_TEST_SUITE_P(
    Text, Units,
    testing::Values(UnitCase{"CrLfStart", kMixed, 0, 0, 5}, UnitCase{"InsideCrLf", kMixed, 4, 0, 5},
                    UnitCase{"LfAlone", kMixed, 5, 5, 9}, UnitCase{"CrAlone", kMixed, 14, 9, 15},
                    UnitCase{"LastWithoutEnd", kMixed, 15, 15, 19},
                    UnitCase{"EndOfOpenText", kMixed, 19, 15, 19},
                    UnitCase{"MinusOneIsTheEnd", kMixed, -1, 15, 19},
                    UnitCase{"PastTheEnd", kMixed, 20, -1, -1}, UnitCase{"Negative", kMixed, -2, -1, -1},
                    UnitCase{"EndAfterLineEnd", "a\r\nb\r\n", 6, -1, -1},
                    UnitCase{"TwoByteText", Sjis("日本語。\r\n次"), 3, 0, 10},
                    UnitCase{"AfterTwoByteText", Sjis("日本語。\r\n次"), 10, 10, 12},
                    UnitCase{"EmptyText", "", 0, -1, -1}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST_F(TextRangeTest, WrappedParagraphIsOneUnit) {
  control_ = ShownView();
  const int length = WrapOverThreeLines(*control_, "next");
  ASSERT_GT(length, 0) << "the paragraph wraps over three display lines";
  // Three lines for the wrapped paragraph and one for "next".
  ASSERT_EQ(control_->GetLineCount(), 4);
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(control_->GetLine(line).back() == '\n', line == 2) << "only the last line has the line end";
    // Tries the start of each display line and a place two bytes into it. A search that took a
    // wrapped line for a unit would give less than 0 to length.
    for (int pos : {control_->LineIndex(line), control_->LineIndex(line) + 2}) {
      CTextRange unit(control_.get());
      ASSERT_TRUE(unit.SelectUnitAt(pos));
      EXPECT_EQ(unit, CTextRange(control_.get(), 0, length));
    }
  }
  CTextRange unit(control_.get(), 0, length);
  EXPECT_EQ(unit.NextUnit(), CTextRange(control_.get(), length, length + 4));

  // Without any line end the whole text is one unit.
  const std::string words = control_->GetWindowText().substr(0, length - 2);
  // The length included the CR LF, so taking off 2 leaves the bare words. The view object stays
  // the same, so unit can go on using it with the new text.
  control_->SetWindowText(words);
  ASSERT_EQ(control_->GetLineCount(), 3);
  ASSERT_TRUE(unit.SelectUnitAt(control_->LineIndex(1)));
  EXPECT_EQ(unit, CTextRange(control_.get(), 0, length - 2));
}

TEST_F(TextRangeTest, StepsFromUnitToUnit) {
  CTextRange range(Control(kMixed));
  ASSERT_TRUE(range.SelectUnitAt(0));
  std::vector<std::string> texts;
  // The walk ends because NextUnit answers an empty range after "four". A zero-length range would
  // not end it, since IsEmpty is false for one.
  for (CTextRange unit = range; !unit.IsEmpty(); unit = unit.NextUnit()) texts.push_back(unit.GetText());
  EXPECT_EQ(texts, (std::vector<std::string>{"one\r\n", "two\n", "three\r", "four"}));

  CTextRange second(control_.get(), 5, 9);
  EXPECT_EQ(second.PrevUnit(), CTextRange(control_.get(), 0, 5));
  EXPECT_TRUE(second.PrevUnit().PrevUnit().IsEmpty()) << "nothing before the first unit";

  // The last unit of a text ending in a line end has no successor.
  CTextRange last(Control("a\r\nb\r\n"), 3, 6);
  EXPECT_TRUE(last.NextUnit().IsEmpty());

  // Widening to whole units.
  CTextRange part(Control(kMixed), 2, 7);
  // Both ends widen: 2 lies in [0,5) and 7 in [5,9), which together give [0,9).
  ASSERT_TRUE(part.SelectUnits());
  EXPECT_EQ(part, CTextRange(control_.get(), 0, 9));
}

struct LimitCase {
  const char* name;
  int length;  // of the control's text
  int limit;
  int replaced;  // characters replaced at the range's start
  int inserted;
  int result, growth;
};

class Limits : public TextRangeTest, public testing::WithParamInterface<LimitCase> {};

// The limit applies to the length of the control's whole text after the edit, not to the range,
// and growth is the inserted length minus the replaced one.
TEST_P(Limits, CheckAndEdit) {
  const LimitCase& c = GetParam();
  RichEditControl* control = Control(std::string(c.length, 'x'));
  CTextRange range(control, 10, 10 + c.replaced);
  range.SetLimit(c.limit);
  const std::string text(c.inserted, 'y');
  // No case has a growth of 99, so the value shows whether the call wrote its result.
  int growth = 99;
  // The check runs first on the same range, so if it edited the text itself, the lengths expected
  // after Replace would no longer fit.
  EXPECT_EQ(range.CanReplace(text, growth), c.result);
  EXPECT_EQ(growth, c.growth);
  growth = 99;
  EXPECT_EQ(range.Replace(text, growth), c.result);
  EXPECT_EQ(growth, c.growth) << "growth is told also when the edit is refused";
  const bool done = c.result == CTextRange::kDone;
  EXPECT_EQ(control->GetTextLength(), done ? c.length + c.growth : c.length);
  EXPECT_EQ(range.GetEnd(), done ? 10 + c.inserted : 10 + c.replaced);
}

// With 95 characters and a limit of 100, 3 replaced by 9 gives 101 and is refused, while 3 by 8
// gives exactly 100 and fits. A deletion is refused too if it leaves too much: 120 - 10 is 110,
// but 120 - 30 is 90. A limit of -1 means none.
INSTANTIATE_TEST_SUITE_P(
    Replace, Limits,
    testing::Values(LimitCase{"ThreeByNineOverflows", 95, 100, 3, 9, CTextRange::kTooLong, 6},
                    LimitCase{"ThreeByEightFits", 95, 100, 3, 8, CTextRange::kDone, 5},
                    LimitCase{"NoLimit", 95, -1, 3, 900, CTextRange::kDone, 897},
                    LimitCase{"DeleteStillTooLong", 120, 100, 10, 0, CTextRange::kTooLong, -10},
                    LimitCase{"DeleteBackUnderTheLimit", 120, 100, 30, 0, CTextRange::kDone, -30}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(TextRangeTest, EditsInsideAndBesideTheRange) {
  RichEditControl* control = Control("0123456789abcdefghij");
  CTextRange range(control, 5, 10);  // "56789"
  int growth = 42;

  // An offset equal to the length is outside: inserting at the end is Append's.
  EXPECT_TRUE(range.IsBadOffset(range.GetLength()));
  EXPECT_EQ(range.InsertAt("X", range.GetLength(), growth), CTextRange::kBadOffset);
  EXPECT_EQ(growth, 42) << "the offset check leaves growth alone";
  // From 3 to 1 runs backwards, so it is refused although both offsets lie inside the five
  // characters.
  EXPECT_EQ(range.CanReplaceIn("X", 3, 1, growth), CTextRange::kBadOffset);
  EXPECT_EQ(range.DeleteIn(-1, 2, growth), CTextRange::kBadOffset);
  EXPECT_EQ(range.GetText(), "56789");

  EXPECT_EQ(range.Append("++", growth), CTextRange::kDone);
  EXPECT_EQ(growth, 2);
  EXPECT_EQ(range, CTextRange(control, 5, 10)) << "the range stays before the appended text";
  EXPECT_EQ(range.InsertAt("<>", 1, growth), CTextRange::kDone);
  EXPECT_EQ(range.GetText(), "5<>6789");
  // Offsets count from the range's start and the end offset is exclusive: 1 to 3 covers "<>", and
  // one character in place of two makes growth -1.
  EXPECT_EQ(range.ReplaceIn("-", 1, 3, growth), CTextRange::kDone);
  EXPECT_EQ(growth, -1);
  EXPECT_EQ(range.GetText(), "5-6789");
  EXPECT_EQ(range.DeleteIn(1, 2, growth), CTextRange::kDone);
  EXPECT_EQ(range.GetText(), "56789");
  // Two characters go in at 5, ahead of the range, so 5 to 10 becomes 7 to 12 and still covers
  // "56789".
  EXPECT_EQ(range.InsertBefore("AB", growth), CTextRange::kDone);
  EXPECT_EQ(range, CTextRange(control, 7, 12)) << "the range moves with its text";
  EXPECT_EQ(range.GetText(), "56789");
  EXPECT_EQ(range.Replace("xyz", growth), CTextRange::kDone);
  EXPECT_EQ(range.GetText(), "xyz");
  EXPECT_EQ(range.Delete(growth), CTextRange::kDone);
  EXPECT_EQ(growth, -3);
  EXPECT_EQ(range, CTextRange(control, 7, 7));
  EXPECT_FALSE(range.IsEmpty()) << "zero-length is not empty";
  EXPECT_EQ(range.GetLength(), 0);
  // An end beyond the text is cut off on reading: 0 to 40 gives the 19 characters there are. "AB"
  // and "++" now stand side by side because the range between them was deleted.
  EXPECT_EQ(CTextRange(control, 0, 40).GetText(), "01234AB++abcdefghij");
}

TEST_F(TextRangeTest, EditRestoresTheUserSelectionWhereItWas) {
  RichEditControl* control = Control("0123456789abcdefghij");
  control->SetSel(12, 15);
  CTextRange range(control, 0, 3);
  int growth = 0;
  ASSERT_EQ(range.Replace("wider text", growth), CTextRange::kDone);
  int start = 0, end = 0;
  control->GetSel(start, end);
  // The selection comes back by position, not by content. The edit grew the text by 7, so the
  // "cde" once selected now starts at 19, while 12 to 15 covers "567".
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 15);
  EXPECT_EQ(range.GetText(), "wider text");
  control->GetSel(start, end);
  EXPECT_EQ(start, 12) << "reading the text leaves the selection";
  EXPECT_EQ(end, 15);
}

TEST_F(TextRangeTest, EmptyCopiesAndComparisons) {
  RichEditControl* control = Control("0123456789");
  CTextRange none;
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_EQ(none.GetLimit(), -1);
  CTextRange range(control, 2, 6);
  range.SetEmpty();
  EXPECT_TRUE(range.IsEmpty());
  // The length is 0 for an empty range and for a zero-length one alike, so IsEmpty is needed to
  // tell them apart.
  EXPECT_EQ(range.GetLength(), 0);

  CTextRange limited(control, 2, 6);
  limited.SetLimit(50);
  CTextRange copy(limited);
  EXPECT_EQ(copy.GetLimit(), -1) << "a copy has no limit";
  EXPECT_EQ(copy.GetCtrl(), control);
  CTextRange target;
  target.SetLimit(7);
  target = limited;
  EXPECT_EQ(target.GetLimit(), 7) << "assignment keeps the target's limit";
  EXPECT_EQ(target, limited);
  EXPECT_EQ(CTextRange(nullptr, 2, 6), limited) << "equality compares positions only";
  EXPECT_NE(CTextRange(control, 2, 5), limited);

  CTextRange moved(control, 2, 6);
  moved.Offset(4);
  // The new end may equal the text's length, 10. One step further would make it 11, and -7 would
  // put the start at -1; such a move is dropped whole, not clamped.
  EXPECT_EQ(moved, CTextRange(control, 6, 10));
  moved.Offset(1);
  EXPECT_EQ(moved, CTextRange(control, 6, 10)) << "past the end: unchanged";
  moved.Offset(-7);
  EXPECT_EQ(moved, CTextRange(control, 6, 10)) << "before the start: unchanged";

  CTextRange a(control, 1, 3), b(control, 5, 8);
  // The union also covers the gap from 3 to 5 that lies in neither range.
  EXPECT_EQ(a.Union(b), CTextRange(control, 1, 8));
  a.SetLimit(9);
  a.Extend(b);
  EXPECT_EQ(a, CTextRange(control, 1, 8));
  EXPECT_EQ(a.GetLimit(), 9);
  EXPECT_EQ(b.SubRange(1, 2), CTextRange(control, 6, 7));

  CTextRange zero(control, 4, 4), some(control, 4, 6);
  EXPECT_FALSE(zero.Contains(4));
  EXPECT_TRUE(some.Contains(4));
  EXPECT_FALSE(some.Contains(6));
  EXPECT_FALSE(zero.StartsBefore(4)) << "zero-length at pos does not begin before it";
  // A range that starts exactly at the position counts as starting before it if it has characters,
  // unlike the zero-length one at the same place.
  EXPECT_TRUE(some.StartsBefore(4));
  EXPECT_TRUE(zero.StartsBefore(5));
  EXPECT_TRUE(CTextRange(control, 0, 4).IsBlank() == false);
  control->SetSel(0, -1);
  control->ReplaceSel("ab  \r\n", true);
  // Positions 2 to 6 hold two spaces and the CR LF, so a line end counts as blank.
  EXPECT_TRUE(CTextRange(control, 2, 6).IsBlank());
}

}  // namespace
}  // namespace editor
