/*
 * Exercises the translation editor's view on a real widget, with text held in code page 932, so
 * positions count bytes and a full-width character takes two. A run starts with SetRunRange;
 * NextSourceSentence then walks the stretch paragraph by paragraph and makes each source the
 * current pair, which ReplaceCurrentPair rewrites and MarkCurrentPair colours and protects. Later
 * tests rely on those marks to find a pair again, to highlight words and to see typing clear them.
 * The rest covers nested locks, the read-only extract mode, edit commands, progress, colours and
 * printing.
 */
#include "editor/base/sent_editor_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "editor/base/pad_file.h"
#include "editor/base/tests/test_views.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/common_dialogs.h"

namespace editor {
namespace {

namespace ui = platform::ui;

// Collects the sources of the whole text. The stretch must be set first, since NextSourceSentence
// goes on from where the last call stopped; an empty string marks the end, so no source itself can
// be empty.
std::vector<std::string> Sources(CSentEditorView& view) {
  view.SetRunRange(0, view.GetTextLength());
  std::vector<std::string> found;
  for (std::string s = view.NextSourceSentence(); !s.empty(); s = view.NextSourceSentence())
    found.push_back(s);
  return found;
}

// One text in one translation direction with the sources expected from it in order; a translation
// or a labelled line shows up by being absent from the list.
struct SourceCase {
  const char* name;
  Direction direction;
  const char* text;  // UTF-8
  std::vector<const char*> sources;
};

class NextSource : public testing::TestWithParam<SourceCase> {};

TEST_P(NextSource, WalksTheParagraphs) {
  const SourceCase& c = GetParam();
  std::unique_ptr<CSentEditorView> view;
  // The direction decides the view class, and with it which language counts as source: the same
  // Japanese line is a translation in EJView and a source in JEView.
  if (c.direction == Direction::kEToJ)
    view = ShownView<EJView>(Sjis(c.text));
  else
    view = ShownView<JEView>(Sjis(c.text));
  std::vector<std::string> expected;
  for (const char* s : c.sources) expected.push_back(Sjis(s));
  EXPECT_EQ(Sources(*view), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NextSource,
    testing::Values(
        SourceCase{"EnglishJapaneseEmptyEnglish",
                   Direction::kEToJ,
                   "This is a pen.\r\nこれはペンです。\r\n\r\nThat is a cat.\r\n",
                   {"This is a pen.", "That is a cat."}},
        SourceCase{"LabelledLinesAreSkipped",
                   Direction::kEToJ,
                   "英文：Labelled text\r\n和文：ラベル付き\r\nPlain text\r\n",
                   {"Plain text"}},
        SourceCase{
            "BlankParagraphsAreSkipped", Direction::kEToJ, "   \r\n\t\r\n  Indented  \r\n", {"Indented"}},
        // "堰B" ends in the bytes of "。" but in the letter B: it is a source, not a translation.
        SourceCase{"TrailByteIsNoSentenceEnd", Direction::kEToJ, "その堰B\r\n終わり。\r\n", {"その堰B"}},
        SourceCase{"NoLineEndAtTheEnd", Direction::kEToJ, "One.\r\nTwo", {"One.", "Two"}},
        SourceCase{"Empty", Direction::kEToJ, "", {}},
        SourceCase{"JapaneseToEnglish",
                   Direction::kJToE,
                   "これはペンです。\r\nThis is a pen.\r\n\r\n和文：ラベル\r\n猫です。\r\n",
                   {"これはペンです。", "猫です。"}}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// The stretch is the selection: whole lines end before the next one, a line touched is in, and
// a caret is the paragraph it stands in.
TEST(SentEditorView, TheStretchEndsWhereTheSelectionEnds) {
  auto view = ShownView<EJView>("One.\r\nTwo.\r\nThree.\r\n");
  // The lines start at 0, 6 and 12 and the text ends at 20. End 6 therefore stops short of "Two.",
  // end 7 takes its first byte and so the whole line, and the caret at 6 belongs to the line that
  // begins there.
  const struct {
    int start, end;
    std::vector<std::string> sources;
  } cases[] = {{0, 6, {"One."}},
               {0, 7, {"One.", "Two."}},
               {8, 8, {"Two."}},
               {6, 6, {"Two."}},
               {0, 20, {"One.", "Two.", "Three."}}};
  for (const auto& c : cases) {
    view->SetRunRange(c.start, c.end);
    std::vector<std::string> found;
    for (std::string s = view->NextSourceSentence(); !s.empty(); s = view->NextSourceSentence())
      found.push_back(s);
    EXPECT_EQ(found, c.sources) << c.start << ".." << c.end;
  }
}

// The old translation and its blank line go together with the source, so the new target's own
// blank line is the only one left. The source is 14 characters and a line end, 0 to 16; the
// target's 18 bytes follow up to 34.
TEST(SentEditorView, ReplaceCurrentPairTakesTheOldTranslationAlong) {
  auto view = ShownView<EJView>(Sjis("This is a pen.\r\nこれはペンです。\r\n\r\nThat is a cat.\r\n"));
  const int length = view->GetTextLength();
  view->SetRunRange(0, length);
  ASSERT_EQ(view->NextSourceSentence(), "This is a pen.");
  const std::string target = Sjis("これはペンだ。\r\n\r\n");
  ASSERT_EQ(view->ReplaceCurrentPair("This is a pen.\r\n", target), CTextRange::kDone);
  EXPECT_EQ(view->GetWindowText(), Sjis("This is a pen.\r\nこれはペンだ。\r\n\r\nThat is a cat.\r\n"));
  EXPECT_EQ(view->SourceRange(), CTextRange(view.get(), 0, 16));
  EXPECT_EQ(view->TargetRange(), CTextRange(view.get(), 16, 16 + static_cast<int>(target.size())));
  EXPECT_EQ(view->CursorRange(), view->TargetRange()) << "the next search starts after the translation";
  view->MarkCurrentPair();
  EXPECT_TRUE(view->HasMarks());
  EXPECT_EQ(view->NextSourceSentence(), "That is a cat.");
  // The shorter translation takes the text from 52 to 50 bytes. The end of the stretch has to move
  // with it; measured against 52, the last paragraph would give 96.
  EXPECT_EQ(view->RunProgressPercent(), 100);
  EXPECT_EQ(view->NextSourceSentence(), "");
}

// In bytes "堰B" is 89 81 42 and "。" is 81 42, so a comparison of the last two bytes alone would
// take this source for a translation and delete it.
TEST(SentEditorView, ReplaceCurrentPairKeepsTheNextSource) {
  // The next paragraph lacks a sentence end: it is no old translation and stays.
  auto view = ShownView<EJView>(Sjis("First.\r\n堰B\r\n"));
  view->SetRunRange(0, view->GetTextLength());
  ASSERT_EQ(view->NextSourceSentence(), "First.");
  ASSERT_EQ(view->ReplaceCurrentPair("First.\r\n", Sjis("最初。\r\n\r\n")), CTextRange::kDone);
  EXPECT_EQ(view->GetWindowText(), Sjis("First.\r\n最初。\r\n\r\n堰B\r\n"));
  EXPECT_EQ(view->NextSourceSentence(), Sjis("堰B"));
}

// A view whose cursor carries a length limit.
class LimitedView : public EJView {
 public:
  void LimitCursor(int limit) { rangeCursor_.SetLimit(limit); }
};

TEST(SentEditorView, ReplaceCurrentPairPassesTheLimitOn) {
  auto view = ShownView<LimitedView>("One.\r\nTwo.\r\n");
  view->SetRunRange(0, view->GetTextLength());
  ASSERT_EQ(view->NextSourceSentence(), "One.");
  // The text has 12 bytes and the limit is 14. Replacing the 6 bytes of the first line with 14
  // would make 20, so kTooLong comes back and the text stays.
  view->LimitCursor(view->GetTextLength() + 2);
  EXPECT_EQ(view->ReplaceCurrentPair("One, longer.\r\n", "x"), CTextRange::kTooLong);
  EXPECT_EQ(view->GetWindowText(), "One.\r\nTwo.\r\n") << "the rest of the text is untouched";
}

TEST(SentEditorView, MarkedPairIsFoundAgainAndTypingClearsTheMarks) {
  auto view = ShownView<EJView>(Sjis("Hello.\r\n今日は。\r\n\r\nNext\r\n"));
  view->SetRunRange(0, view->GetTextLength());
  ASSERT_EQ(view->NextSourceSentence(), "Hello.");
  const std::string target = Sjis("こんにちは。\r\n\r\n");
  // The empty source argument leaves the source line as it is and only exchanges the translation.
  ASSERT_EQ(view->ReplaceCurrentPair({}, target), CTextRange::kDone);
  view->MarkCurrentPair();
  // The source line takes 8 bytes and the target 16, so the block ends at 24.
  const int blockEnd = 8 + static_cast<int>(target.size());
  EXPECT_TRUE(view->IsProtectedChar(0));
  EXPECT_TRUE(view->IsProtectedChar(blockEnd - 1));
  EXPECT_FALSE(view->IsProtectedChar(blockEnd));
  EXPECT_EQ(view->Text().FormatAt(10).color, view->GetMarkedColor());

  // The view's own edit of the marked text while it does not watch keeps the marks; the text
  // change forgets the current pair, which is found again from the marks.
  view->SetWatchProtected(false);
  CTextRange word(view.get(), 0, 5);
  int growth = 0;
  // The new word is as long as the old one, so the bounds of the block stay valid below.
  ASSERT_EQ(word.Replace("Howdy", growth), CTextRange::kDone);
  EXPECT_TRUE(view->HasMarks());
  EXPECT_TRUE(view->SourceRange().IsEmpty());
  int start = 0, end = 0;
  ASSERT_TRUE(view->MarkedBlockBounds(12, start, end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, blockEnd);
  CTextRange source, found;
  ASSERT_TRUE(view->FindPairAt(12, source, found));
  EXPECT_EQ(source, CTextRange(view.get(), 0, 8));
  EXPECT_EQ(found, CTextRange(view.get(), 8, blockEnd));
  EXPECT_FALSE(view->FindPairAt(blockEnd + 1, source, found)) << "outside the current pair";
  EXPECT_TRUE(view->IsProtectedAt(3));
  EXPECT_FALSE(view->IsProtectedAt(blockEnd + 1));
  view->SetSel(2, 2);
  EXPECT_TRUE(view->IsCaretInMarkedBlock());

  // The user's typing inside the block removes every mark.
  view->SetWatchProtected(true);
  view->setFocus();
  view->SetSel(3, 3);
  QTest::keyClicks(view.get(), "z");
  EXPECT_FALSE(view->HasMarks());
  EXPECT_EQ(view->GetWindowText().substr(0, 6), "Howzdy");
  // These positions cover the source, the target and the end of the block: one typed letter clears
  // the whole block, not just the line it was typed in.
  for (int pos : {0, 3, 12, blockEnd - 1}) {
    EXPECT_FALSE(view->IsProtectedChar(pos)) << pos;
    EXPECT_EQ(view->Text().FormatAt(pos).color, view->GetTextColor()) << pos;
  }
  EXPECT_FALSE(view->FindPairAt(3, source, found));
}

TEST(SentEditorView, MarkedBlockNeverStartsInsideATwoByteCharacter) {
  // "メ" is 83 81: its trail byte is a lead byte, and the block's first byte a trail byte.
  auto view = ShownView<EJView>(Sjis("メ漢字。\r\n"));
  int growth = 0;
  // The blank at 10 gives the undo buffer something to lose and leaves an unprotected character
  // just after the block.
  CTextRange(view.get(), 10, 10).Append(" ", growth);
  ASSERT_TRUE(view->Text().CanUndo());
  view->MarkPair(CTextRange(view.get(), 2, 4), CTextRange(view.get(), 4, 10));
  // Searching back from 7 passes 4, where source and target meet, and stops at 2. Position 1 is
  // outside the marks and gives -1.
  EXPECT_EQ(view->ProtectedRunStart(7), 2);
  EXPECT_EQ(view->ProtectedRunStart(3), 2);
  EXPECT_EQ(view->ProtectedRunStart(1), -1);
  EXPECT_EQ(view->ProtectedRunEnd(2), 10);
  EXPECT_EQ(view->ProtectedRunEnd(10), -1);
  EXPECT_FALSE(view->Text().CanUndo()) << "marking empties the undo buffer";
  // Ranges that do not touch are not marked.
  view->ClearMarks();
  // Bytes 2 to 4 would be left out between these two ranges, so neither of them is marked.
  view->MarkPair(CTextRange(view.get(), 0, 2), CTextRange(view.get(), 4, 10));
  EXPECT_FALSE(view->HasMarks());
  EXPECT_FALSE(view->IsProtectedChar(4));
}

TEST(SentEditorView, WordHighlightsNeedMarks) {
  auto view = ShownView<EJView>(Sjis("A pen.\r\nペン。\r\n"));
  const CTextRange a(view.get(), 2, 5), b(view.get(), 8, 12);
  view->HighlightWords(a, b);
  EXPECT_EQ(view->Text().FormatAt(2).color, view->GetTextColor()) << "no marks: nothing happens";
  view->MarkPair(CTextRange(view.get(), 0, 8), CTextRange(view.get(), 8, 16));
  view->HighlightWords(a, b);
  EXPECT_EQ(view->Text().FormatAt(2).color, view->GetWordColor());
  // Position 9 is the second byte of "ペ"; it carries its character's colour.
  EXPECT_EQ(view->Text().FormatAt(9).color, view->GetWordColor());
  EXPECT_EQ(view->Text().FormatAt(6).color, view->GetMarkedColor());
  // Unhighlighting goes back to the marked colour, not the plain one, since the pair is still
  // marked.
  view->UnhighlightRange(a);
  EXPECT_EQ(view->Text().FormatAt(2).color, view->GetMarkedColor());
  EXPECT_TRUE(view->IsProtectedChar(2)) << "colour changes keep the protection";
}

// One kind of lock as three functions: take it, release it, and ask whether it shows in the
// widget. Asking the widget and not the counter proves that the lock has its effect.
struct LockCase {
  const char* name;
  std::function<void(CSentEditorView&)> on, off;
  std::function<bool(CSentEditorView&)> locked;
};

class NestedLocks : public testing::TestWithParam<LockCase> {};

TEST_P(NestedLocks, UnlockAtTheOutermostCall) {
  const LockCase& c = GetParam();
  auto view = ShownView("text");
  EXPECT_FALSE(c.locked(*view));
  c.on(*view);
  c.on(*view);
  c.on(*view);
  EXPECT_TRUE(c.locked(*view));
  c.off(*view);
  c.off(*view);
  EXPECT_TRUE(c.locked(*view)) << "still one lock";
  c.off(*view);
  EXPECT_FALSE(c.locked(*view));
  // A release without a lock has to be ignored. If the count fell to -1, the next lock would only
  // bring it to 0 and nothing would be locked.
  c.off(*view);  // one too many does nothing
  EXPECT_FALSE(c.locked(*view));
  c.on(*view);
  EXPECT_TRUE(c.locked(*view)) << "the count did not go below zero";
}

INSTANTIATE_TEST_SUITE_P(Locks, NestedLocks,
                         testing::Values(LockCase{"Update", [](CSentEditorView& v) { v.LockUpdate(); },
                                                  [](CSentEditorView& v) { v.UnlockUpdate(); },
                                                  [](CSentEditorView& v) { return !v.updatesEnabled(); }},
                                         LockCase{"Caret", [](CSentEditorView& v) { v.HideCaretNested(); },
                                                  [](CSentEditorView& v) { v.ShowCaretNested(); },
                                                  [](CSentEditorView& v) {
                                                    return v.cursorWidth() == 0 && v.Text().SelectionHidden();
                                                  }},
                                         LockCase{"ReadOnly", [](CSentEditorView& v) { v.ReadOnlyOn(); },
                                                  [](CSentEditorView& v) { v.ReadOnlyOff(); },
                                                  [](CSentEditorView& v) { return v.Text().ReadOnly(); }}),
                         [](const testing::TestParamInfo<LockCase>& info) {
                           return std::string(info.param.name);
                         });

struct ExtractCase {
  const char* name;
  int kind;
  const char* expected;
};

class Extract : public testing::TestWithParam<ExtractCase> {};

// Source, its translation and a blank line; a labelled pair; a lone translation.
const char kBilingual[] =
    "This is a pen.\r\nこれはペンです。\r\n\r\n英文：Labelled.\r\n和文：ラベル。\r\n\r\n孤立した訳。\r\n";

TEST_P(Extract, KeepsTheLinesOfOneKind) {
  const ExtractCase& c = GetParam();
  auto view = ShownView<EJView>(Sjis(kBilingual));
  std::string out = "old";
  view->ExtractLines(view->GetWindowText(), out, c.kind, true);
  EXPECT_EQ(out, Sjis(c.expected));
}

// The labels go in every case, and the blank line after a pair stays whichever half is kept, so
// the sentences remain separated. The lone translation has no source and is missing from the first
// result.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Extract,
    testing::Values(
        ExtractCase{"Source", kExtractSource, "This is a pen.\r\n\r\nLabelled.\r\n\r\n"},
        ExtractCase{"Target", kExtractTarget, "これはペンです。\r\n\r\nラベル。\r\n\r\n孤立した訳。\r\n"},
        ExtractCase{
            "All", 0,
            "This is a pen.\r\nこれはペンです。\r\n\r\nLabelled.\r\nラベル。\r\n\r\n孤立した訳。\r\n"}),
    [](const testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.name); });

TEST(SentEditorView, ExtractModeIsReadOnlyAndGivesTheTextBack) {
  auto view = ShownView<EJView>(Sjis(kBilingual));
  const std::string full = view->GetWindowText();
  view->EnterExtractMode(kExtractSource);
  EXPECT_TRUE(view->IsExtractMode());
  EXPECT_EQ(view->GetWindowText(), Sjis("This is a pen.\r\n\r\nLabelled.\r\n\r\n"));
  EXPECT_EQ(view->ReadOnlyCount(), 1);
  // The targets are not on screen now, so they can only come from the stored full text. The
  // read-only count stays 1 through the switch; a second lock would outlast the single
  // LeaveExtractMode.
  view->EnterExtractMode(kExtractTarget);  // switches the kind, from the full text
  EXPECT_EQ(view->GetWindowText(), Sjis("これはペンです。\r\n\r\nラベル。\r\n\r\n孤立した訳。\r\n"));
  EXPECT_EQ(view->ReadOnlyCount(), 1);
  // Undo and replace would change an extract that is thrown away on leaving; find only reads, so
  // it stays available.
  EXPECT_FALSE(view->Commands().State(ID_EDIT_UNDO).Enabled());
  EXPECT_FALSE(view->Commands().State(ID_EDIT_REPLACE).Enabled());
  EXPECT_TRUE(view->Commands().State(ID_EDIT_FIND).Enabled());
  view->setFocus();
  QTest::keyClicks(view.get(), "typed");
  EXPECT_EQ(view->GetWindowText().find("typed"), std::string::npos) << "read-only";
  view->LeaveExtractMode();
  EXPECT_FALSE(view->IsExtractMode());
  EXPECT_EQ(view->GetWindowText(), full);
  EXPECT_EQ(view->ReadOnlyCount(), 0);
  EXPECT_FALSE(view->Text().ReadOnly());
}

TEST(SentEditorView, EditCommandsFollowTheState) {
  auto view = ShownView("");
  ui::CommandTable& commands = view->Commands();
  // The clipboard is shared by the whole application and decides whether paste is enabled, so it
  // is emptied before the test and again at the end.
  QApplication::clipboard()->clear();
  for (int id : {ID_EDIT_UNDO, ID_EDIT_SELECT_ALL, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_FIND,
                 ID_EDIT_REPEAT, ID_EDIT_REPLACE})
    EXPECT_FALSE(commands.State(id).Enabled()) << "empty text, empty clipboard: " << id;

  view->SetWindowText("some text");
  EXPECT_TRUE(commands.State(ID_EDIT_SELECT_ALL).Enabled());
  EXPECT_TRUE(commands.State(ID_EDIT_FIND).Enabled());
  EXPECT_TRUE(commands.State(ID_EDIT_REPLACE).Enabled());
  EXPECT_FALSE(commands.State(ID_EDIT_REPEAT).Enabled()) << "nothing searched yet";
  ASSERT_TRUE(commands.Execute(ID_EDIT_SELECT_ALL));
  EXPECT_TRUE(commands.State(ID_EDIT_COPY).Enabled());
  EXPECT_TRUE(commands.State(ID_EDIT_CUT).Enabled());
  ASSERT_TRUE(commands.Execute(ID_EDIT_CUT));
  EXPECT_EQ(view->GetWindowText(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "some text");
  EXPECT_TRUE(commands.State(ID_EDIT_UNDO).Enabled());
  EXPECT_TRUE(commands.State(ID_EDIT_PASTE).Enabled());
  ASSERT_TRUE(commands.Execute(ID_EDIT_PASTE));
  ASSERT_TRUE(commands.Execute(ID_EDIT_PASTE));
  EXPECT_EQ(view->GetWindowText(), "some textsome text");
  // Each paste is an undo step of its own, so one undo takes back only the second.
  ASSERT_TRUE(commands.Execute(ID_EDIT_UNDO));
  EXPECT_EQ(view->GetWindowText(), "some text");
  QApplication::clipboard()->clear();
}

TEST(SentEditorView, RunProgressStaysWithinTheStretch) {
  auto view = ShownView<EJView>("One\r\nTwo\r\nThree\r\n");
  view->SetRunRange(5, 5);
  // With start and end both 5 there is nothing to divide by, so the result is fixed at 0.
  EXPECT_EQ(view->RunProgressPercent(), 0) << "an empty stretch";
  view->SetRunRange(0, 10);
  EXPECT_EQ(view->RunProgressPercent(), 0) << "before the first paragraph";
  ASSERT_EQ(view->NextSourceSentence(), "One");
  EXPECT_EQ(view->RunProgressPercent(), 50);
  ASSERT_EQ(view->NextSourceSentence(), "Two");
  EXPECT_EQ(view->RunProgressPercent(), 100);
  // The stretch ends at 6, one byte into "Two", whose paragraph ends at 10. Unbounded, the
  // progress would be 166 percent.
  view->SetRunRange(0, 6);
  view->NextSourceSentence();
  view->NextSourceSentence();  // its paragraph ends past the stretch
  EXPECT_EQ(view->RunProgressPercent(), 100);
}

TEST(SentEditorView, TextHelpers) {
  auto view = ShownView<EJView>("  Indented line\r\nnext");
  EXPECT_EQ(view->UnitTextAt(4), "Indented line\r\n") << "leading blanks go, the line end stays";
  EXPECT_EQ(view->UnitTextAt(99), "");
  // The text is 21 bytes long, so the end at 99 comes back as 21.
  view->SetSel(3, 99);
  int start = 0, end = 0;
  EXPECT_EQ(view->GetSelClamped(start, end), 21);
  EXPECT_EQ(end, 21);
  CharRange saved;
  view->SaveSelection(saved);
  view->SetSelection(0, -1);
  EXPECT_EQ(view->GetSelText(), view->GetWindowText());
  view->RestoreSelection(saved);
  EXPECT_EQ(view->SelectionRange(), CTextRange(view.get(), 3, 21));
  EXPECT_TRUE(view->HasSelection());
  EXPECT_FALSE(view->acceptDrops() || view->viewport()->acceptDrops()) << "no drag and drop";
}

TEST(SentEditorView, ColoursAndFormats) {
  auto view = ShownView("plain");
  // Colours hold red in the lowest byte and blue in the highest of three: 0xFF0000 marks pairs in
  // blue, 0x0000FF words in red, and 0x00FFFF becomes QColor(255, 255, 0).
  EXPECT_EQ(view->GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(view->GetTextColor(), 0x000000u);
  EXPECT_EQ(view->GetMarkedColor(), 0xFF0000u);
  EXPECT_EQ(view->GetWordColor(), 0x0000FFu);
  view->SetBackColor(0x00FFFF);  // yellow
  view->SetTextColor(0x008000);
  EXPECT_EQ(view->Text().BackgroundColor(), QColor(Qt::white)) << "setting does not apply";
  view->ApplyColors();
  EXPECT_EQ(view->Text().BackgroundColor(), QColor(255, 255, 0));
  EXPECT_EQ(view->Text().DefaultCharFormat().color, 0x008000u);

  TextFormat f;
  view->BoldOn(f);
  view->ItalicOn(f);
  // Switching italic off clears the effect but leaves its mask bit, which tells the format to
  // remove italic and not to leave it alone.
  view->ItalicOff(f);
  view->StrikeOutOn(f);
  EXPECT_EQ(f.mask, ui::CFM_BOLD | ui::CFM_ITALIC | ui::CFM_STRIKEOUT);
  EXPECT_EQ(f.effects, ui::CFE_BOLD | ui::CFE_STRIKEOUT);
  view->UseWordColor(f);
  EXPECT_TRUE(f.mask & ui::CFM_COLOR);
  EXPECT_EQ(f.color, view->GetWordColor());
  // The span's end is exclusive: positions 1 and 2 turn bold, 3 does not.
  view->FormatSpan(f, 1, 3);
  EXPECT_EQ(view->Text().FormatAt(1).effects & ui::CFE_BOLD, ui::CFE_BOLD);
  EXPECT_EQ(view->Text().FormatAt(3).effects & ui::CFE_BOLD, 0u);
  view->ClearFormat(f);
  EXPECT_EQ(f.mask, 0u);
}

TEST(SentEditorView, PrintsItsTextThroughThePrintDialog) {
  platform::ui::ScriptedCommonDialogs dialogs;
  auto view = ShownView<EJView>(Sjis("This is a pen.\r\nこれはペンです。\r\n"));
  view->OnInitialUpdate();
  // 720 twips are half an inch, at 1440 to the inch.
  EXPECT_EQ(view->PageMarginTwips(), 720);
  // No answer has been prepared yet, so the scripted dialog counts as cancelled and nothing is
  // printed.
  EXPECT_EQ(view->OnFilePrint(false), 0) << "the print dialog was cancelled";
  const std::string pdf = UserDataFolder() + "printed.pdf";
  dialogs.AnswerPrinterPdf(QString::fromStdString(pdf));
  ASSERT_TRUE(view->Commands().Handles(ID_FILE_PRINT));
  EXPECT_EQ(view->OnFilePrint(false), 1);
  // file_size throws when the file is missing, so this line also fails if no PDF was written.
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace editor
