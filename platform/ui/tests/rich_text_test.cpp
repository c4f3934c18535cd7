// The rich-text model: byte positions over code page 932 text and its three kinds of line end,
// display lines with and without wrapping, formats, protected text, notification and undo; and
// its view, driven by keys as a user types.
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "platform/ui/rich_text_view.h"
#include "platform/ui/testing/wait.h"
#include "platform/ui/text.h"

namespace ui = platform::ui;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// 日本語 text in code page 932, spelt by bytes so that the table shows the positions.
const std::string kA = "\x82\xa0";     // あ
const std::string kHyo = "\x95\x5c";   // 表: its second byte is the ASCII backslash
const std::string kKana = "\xb1";      // ｱ, half-width: one byte
const std::string kLoneLead = "\x82";  // a lead byte with nothing after it

// The document's text with every line end as "\n", as the model must mirror it.
QString Mirrored(ui::RichText& rt) {
  QString out;
  for (QTextBlock b = rt.Document()->begin(); b.isValid(); b = b.next()) {
    if (b != rt.Document()->begin()) out += '\n';
    out += b.text();
  }
  return out;
}

QString Expected(const std::string& bytes) {
  std::string flat;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    flat += bytes[i] == '\r' ? '\n' : bytes[i];
  }
  return ui::FromCp932(flat);
}

TEST(RichTextPositions, BytePositionsMapToCharactersAcrossTwoByteCharacters) {
  ui::RichText rt;
  const std::string text = "a" + kA + "b" + kHyo + kKana + "c" + kLoneLead;
  rt.SetText(text);
  ASSERT_EQ(rt.Length(), 9);
  struct Case {
    int pos, docPos, charStart, charLength;
  } cases[] = {
      {0, 0, 0, 1},  // a
      {1, 1, 1, 2},  // あ
      {2, 1, 1, 0},  // inside あ: the position before it
      {3, 2, 3, 1},  // b
      {4, 3, 4, 2},  // 表
      {5, 3, 4, 0},  // its trail byte, though it is a backslash
      {6, 4, 6, 1},  // ｱ
      {7, 5, 7, 1},  // c
      {8, 6, 8, 1},  // the damaged lead byte stands alone
      {9, 7, 9, 0},  // the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(rt.DocPosOf(c.pos), c.docPos);
    EXPECT_EQ(rt.CharStart(c.pos), c.charStart);
    if (c.charLength) {
      EXPECT_EQ(rt.CharLength(c.pos), c.charLength);
    }
    EXPECT_EQ(rt.PosOfDoc(c.docPos), c.charStart);
  }
  EXPECT_EQ(Mirrored(rt), Expected(text));
  // A selection that starts or ends inside a character takes the character's start.
  rt.SetSel(2, 5);
  int s, e;
  rt.GetSel(&s, &e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(rt.SelText(), kA + "b");
  // Inserting there cannot split a character: the text goes in before it.
  rt.Replace(5, 5, "x");
  EXPECT_EQ(rt.TextRange(4, 7), "x" + kHyo);
}

TEST(RichTextLines, CrLfLfAndCrEachEndALineAndTheLineCopyKeepsThem) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd\nef\rgh", {"ab\r\n", "cd\n", "ef\r", "gh"}},
      {"ab\r\n", {"ab\r\n", ""}},
      {"", {""}},
      {"\r\r\n\n", {"\r", "\r\n", "\n", ""}},
      {kA + "\r\n" + kHyo, {kA + "\r\n", kHyo}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui::RichText rt;
    rt.SetText(c.text);
    ASSERT_EQ(rt.LineCount(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(rt.Document()->blockCount(), static_cast<int>(c.lines.size()));
    int at = 0;
    for (int i = 0; i < rt.LineCount(); ++i) {
      EXPECT_EQ(rt.GetLine(i), c.lines[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(rt.LineIndex(i), at) << i;
      EXPECT_EQ(rt.LineFromChar(at), i) << i;
      std::string body = c.lines[static_cast<size_t>(i)];
      while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
      EXPECT_EQ(rt.LineLength(at), static_cast<int>(body.size())) << i;
      // Every byte of the line, its line end too, belongs to it.
      for (int k = 0; k < static_cast<int>(c.lines[static_cast<size_t>(i)].size()); ++k)
        EXPECT_EQ(rt.LineFromChar(at + k), i) << i << "+" << k;
      at += static_cast<int>(c.lines[static_cast<size_t>(i)].size());
    }
    EXPECT_EQ(rt.LineIndex(rt.LineCount()), -1);
    EXPECT_EQ(Mirrored(rt), Expected(c.text));
  }
}

TEST(RichTextLines, AWrappedParagraphIsSeveralLinesWithoutLineEnds) {
  ui::RichText rt;
  std::string para;
  for (int i = 0; i < 12; ++i) para += "word" + std::to_string(i) + " ";
  const std::string text = para + "\r\n" + "next";
  rt.SetText(text);
  EXPECT_EQ(rt.LineCount(), 2);
  rt.SetWrapWidth(120);
  int lines = rt.LineCount();
  ASSERT_GT(lines, 3);
  std::string joined;
  for (int i = 0; i < lines; ++i) {
    std::string line = rt.GetLine(i);
    bool last = i >= lines - 2;
    if (!last) {
      EXPECT_TRUE(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos) << i;
    }
    EXPECT_EQ(rt.LineFromChar(rt.LineIndex(i)), i);
    joined += line;
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(rt.GetLine(lines - 2).substr(rt.GetLine(lines - 2).size() - 2), "\r\n");
  EXPECT_EQ(rt.GetLine(lines - 1), "next");
}

TEST(RichTextEdits, TheDocumentMirrorsEveryEditOfLineEnds) {
  struct Step {
    int start, end;
    std::string text;
  };
  struct Case {
    const char* what;
    std::string initial;
    std::vector<Step> steps;
    std::string result;
  } cases[] = {
      {"a CR and a following LF become one line end", "a\rb\nc", {{2, 3, ""}}, "a\r\nc"},
      {"an LF typed after a lone CR", "a\rb", {{2, 2, "\n"}}, "a\r\nb"},
      {"text typed between CR and LF splits them", "a\r\nb", {{2, 2, "x"}}, "a\rx\nb"},
      {"the CR of a CR LF deleted", "a\r\nb", {{1, 2, ""}}, "a\nb"},
      {"lines joined and split again",
       "one\r\ntwo\r\nthree",
       {{3, 5, ""}, {3, 3, "\r\n\r\n"}, {0, 0, "\r\n"}},
       "\r\none\r\n\r\ntwo\r\nthree"},
      {"everything replaced", "x\ny", {{0, -1, kA + "\r"}}, kA + "\r"},
      {"a pair written after a sentence",
       "Hello.\r\n",
       {{8, 8, "\x82\xb1\x82\xf1\r\n\r\n"}},
       "Hello.\r\n\x82\xb1\x82\xf1\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::RichText rt;
    rt.SetText(c.initial);
    for (const auto& s : c.steps) ASSERT_TRUE(rt.Replace(s.start, s.end, s.text));
    EXPECT_EQ(rt.Text(), c.result);
    EXPECT_EQ(Mirrored(rt), Expected(c.result));
    for (int p = 0; p <= rt.Length(); ++p)
      EXPECT_EQ(rt.DocPosOf(rt.PosOfDoc(rt.DocPosOf(p))), rt.DocPosOf(p));
  }
}

// The display line of every byte position as the document's layout has it, walked block by
// block: what the model's kept line counts must keep answering after any change.
void ExpectLinesAsLaidOut(ui::RichText& rt) {
  const int lines = rt.LineCount();
  QTextDocument* doc = rt.Document();
  int expectedLines = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    expectedLines += std::max(1, b.layout()->lineCount());
  ASSERT_EQ(lines, expectedLines);
  std::vector<int> firstOfLine(static_cast<size_t>(lines), -1);
  for (int p = 0; p <= rt.Length(); p = p < rt.Length() ? p + std::max(1, rt.CharLength(p)) : p + 1) {
    const int docPos = rt.DocPosOf(p);
    QTextBlock b = doc->findBlock(docPos);
    int line = 0;
    for (QTextBlock a = doc->begin(); a != b; a = a.next()) line += std::max(1, a.layout()->lineCount());
    QTextLine within = b.layout()->lineForTextPosition(docPos - b.position());
    if (within.isValid()) line += within.lineNumber();
    ASSERT_EQ(rt.LineFromChar(p), line) << "at " << p;
    if (firstOfLine[static_cast<size_t>(line)] < 0) firstOfLine[static_cast<size_t>(line)] = p;
  }
  for (int l = 0; l < lines; ++l)
    EXPECT_EQ(rt.LineIndex(l), firstOfLine[static_cast<size_t>(l)]) << "line " << l;
  EXPECT_EQ(rt.LineIndex(lines), -1);
}

TEST(RichTextLines, LineLookupsFollowEditsFormatsWidthAndFont) {
  std::string para;
  for (int i = 0; i < 10; ++i) para += "word" + std::to_string(i) + " ";
  enum Kind { kEdit, kBold, kWidth, kFont };
  struct Step {
    Kind kind;
    int start = 0, end = 0;
    std::string text;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a pair put after each of three sentences, as a run does",
       {{kEdit, 8, 8, kA + kHyo + "\r\n"}, {kEdit, 20, 20, para + "\r\n"}, {kEdit, -1, -1, "\r\n" + para}}},
      {"lines joined, split, emptied and a lone CR met by an LF",
       {{kEdit, 6, 8, ""},
        {kEdit, 3, 3, "\r\n\r\n"},
        {kEdit, 0, -1, ""},
        {kEdit, 0, 0, "a\rb"},
        {kEdit, 2, 2, "\n"}}},
      {"a wrapped paragraph edited in its middle and at its end",
       {{kEdit, 20, 20, para}, {kEdit, 30, 60, ""}, {kEdit, 30, 30, "\r"}}},
      {"bold text wraps sooner",
       {{kEdit, 8, 8, para + "\r\n"},
        {kWidth, 170, 0, ""},
        {kBold, 8, 8 + static_cast<int>(para.size()), ""}}},
      {"a narrower layout and a larger font",
       {{kEdit, 8, 8, para + "\r\n"}, {kWidth, 60, 0, ""}, {kFont, 18, 0, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::RichText rt;
    rt.SetText("Hello.\r\nThe cat sat.\r\n" + para);
    rt.SetWrapWidth(140);
    ExpectLinesAsLaidOut(rt);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      const int end = s.end < 0 ? rt.Length() : s.end;
      switch (s.kind) {
        case kEdit:
          ASSERT_TRUE(rt.Replace(s.start < 0 ? rt.Length() : s.start, end, s.text));
          break;
        case kBold:
          ASSERT_TRUE(rt.SetCharFormat(s.start, end, {ui::CFE_BOLD | ui::CFE_AUTOCOLOR, 0}, ui::CFM_BOLD));
          break;
        case kWidth:
          rt.SetWrapWidth(s.start);
          break;
        case kFont: {
          QFont font = rt.Document()->defaultFont();
          font.setPixelSize(s.start);
          rt.SetFont(font);
          break;
        }
      }
      ExpectLinesAsLaidOut(rt);
    }
  }
}

TEST(RichTextFormats, ColoursPerCharacterAndUniformFormatsOfARange) {
  ui::RichText rt;
  rt.SetText("source target");
  const ui::COLORREF red = ui::RGB(0x80, 0x30, 0x30);
  ASSERT_TRUE(rt.SetCharFormat(7, 13, {0, red}, ui::CFM_COLOR | ui::CFM_BOLD));
  ASSERT_TRUE(rt.SetCharFormat(0, 6, {ui::CFE_BOLD | ui::CFE_AUTOCOLOR, 0}, ui::CFM_BOLD));
  EXPECT_EQ(rt.FormatAt(8).color, red);
  EXPECT_FALSE(rt.FormatAt(8).effects & ui::CFE_AUTOCOLOR);
  QTextCursor c(rt.Document());
  c.setPosition(rt.DocPosOf(9));
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0x80, 0x30, 0x30));
  ui::CharFormat f;
  uint32_t mask = rt.GetCharFormat(7, 13, &f);
  EXPECT_TRUE(mask & ui::CFM_COLOR);
  EXPECT_EQ(f.color, red);
  mask = rt.GetCharFormat(3, 9, &f);
  EXPECT_FALSE(mask & ui::CFM_COLOR);
  EXPECT_FALSE(mask & ui::CFM_BOLD);
  EXPECT_FALSE(f.effects & ui::CFE_BOLD) << "an attribute that is not uniform reads as off";
  EXPECT_TRUE(mask & ui::CFM_PROTECTED);
  // Protection counts only when the whole range has it.
  rt.SetProtectedHandler([](const ui::ProtectedChange&) { return true; });
  ASSERT_TRUE(rt.SetCharFormat(0, 6, {ui::CFE_PROTECTED, 0}, ui::CFM_PROTECTED));
  EXPECT_TRUE(rt.GetCharFormat(0, 6, &f) & ui::CFM_PROTECTED);
  EXPECT_TRUE(f.effects & ui::CFE_PROTECTED);
  EXPECT_FALSE(rt.GetCharFormat(0, 8, &f) & ui::CFM_PROTECTED);
  // Text typed after a coloured character takes its colour, never its protection.
  rt.SetSel(6, 6);
  ASSERT_TRUE(rt.ReplaceSel("!"));
  EXPECT_EQ(rt.FormatAt(6).effects & ui::CFE_PROTECTED, 0u);
  EXPECT_TRUE(rt.FormatAt(6).effects & ui::CFE_BOLD);
  // A format set on an empty selection is the next typing's.
  rt.SetSel(0, 0);
  rt.SetSelectionCharFormat({ui::CFE_ITALIC | ui::CFE_AUTOCOLOR, 0}, ui::CFM_ITALIC);
  ASSERT_TRUE(rt.ReplaceSel(">"));
  EXPECT_TRUE(rt.FormatAt(0).effects & ui::CFE_ITALIC);
  // Text put over characters takes the format of the first of them, protection included, so
  // a program's own replacement inside a coloured, protected block leaves the block whole.
  ASSERT_EQ(rt.Text(), ">source! target");
  ASSERT_TRUE(rt.Replace(1, 3, "SO"));
  EXPECT_TRUE(rt.FormatAt(1).effects & ui::CFE_PROTECTED);
  EXPECT_TRUE(rt.FormatAt(2).effects & ui::CFE_BOLD);
  rt.SetSel(9, 11);
  ASSERT_TRUE(rt.ReplaceSel("TA"));
  EXPECT_EQ(rt.FormatAt(9).color, red) << "not the space's format before it";
  EXPECT_EQ(rt.FormatAt(10).color, red);
}

TEST(RichTextProtection, ChangesThatTouchProtectedTextAskFirstAndARefusalIsReported) {
  ui::RichText rt;
  rt.SetText("ab[PROT]cd");
  ui::RichText::connect(&rt, &ui::RichText::Refused, [] {});
  ASSERT_TRUE(rt.SetCharFormat(2, 8, {ui::CFE_PROTECTED, 0}, ui::CFM_PROTECTED));
  std::vector<ui::ProtectedChange> asked;
  bool allow = false;
  rt.SetProtectedHandler([&](const ui::ProtectedChange& c) {
    asked.push_back(c);
    return allow;
  });
  QSignalSpy refused(&rt, &ui::RichText::Refused);
  struct Case {
    const char* what;
    int start, end;
    bool asks;
  } cases[] = {
      {"inside", 4, 4, true},          {"over the start", 1, 3, true}, {"over the end", 7, 9, true},
      {"at its start", 2, 2, false},   {"at its end", 8, 8, false},    {"before it", 0, 2, false},
      {"the whole of it", 2, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    std::string before = rt.Text();
    rt.SetSel(c.start, c.end);
    bool done = rt.ReplaceSel("x");
    EXPECT_EQ(done, !c.asks);
    EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(asked[0].message, ui::EM_REPLACESEL);
      EXPECT_EQ(rt.Text(), before);
    } else {
      ASSERT_TRUE(rt.Undo());
      EXPECT_EQ(rt.Text(), before);
    }
  }
  EXPECT_EQ(refused.count(), 4);
  // The handler lets the program's own changes through, as the editors' handlers do.
  allow = true;
  rt.SetSel(4, 5);
  EXPECT_TRUE(rt.ReplaceSel("r"));
  EXPECT_EQ(rt.Text(), "ab[PrOT]cd");
  // Without a handler protected text stays as it is.
  rt.SetProtectedHandler({});
  EXPECT_FALSE(rt.Replace(3, 4, ""));
  EXPECT_FALSE(rt.SetCharFormat(3, 4, {ui::CFE_BOLD, 0}, ui::CFM_BOLD));
  EXPECT_TRUE(rt.SetCharFormat(8, 10, {ui::CFE_BOLD, 0}, ui::CFM_BOLD));
}

TEST(RichTextState, ChangeNotificationUndoModifiedAndReadOnly) {
  ui::RichText rt;
  QSignalSpy changed(&rt, &ui::RichText::Changed);
  rt.SetText("abc");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(rt.Modified());
  EXPECT_FALSE(rt.CanUndo());
  rt.SetSel(1, 2);
  ASSERT_TRUE(rt.ReplaceSel(kA));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_TRUE(rt.Modified());
  EXPECT_TRUE(rt.CanUndo());
  // While the program formats, it hears nothing.
  rt.SetChangeNotify(false);
  rt.SetCharFormat(0, 1, {ui::CFE_BOLD, 0}, ui::CFM_BOLD);
  rt.SetChangeNotify(true);
  EXPECT_EQ(changed.count(), 2);
  ASSERT_TRUE(rt.Undo());  // the format
  EXPECT_FALSE(rt.FormatAt(0).effects & ui::CFE_BOLD);
  ASSERT_TRUE(rt.Undo());  // the text, selected again
  EXPECT_EQ(rt.Text(), "abc");
  EXPECT_EQ(rt.SelText(), "b");
  EXPECT_FALSE(rt.Undo());
  ASSERT_TRUE(rt.ReplaceSel("z", false));
  EXPECT_FALSE(rt.CanUndo()) << "a change made without undo";
  rt.ReplaceSel("y");
  rt.EmptyUndoBuffer();
  EXPECT_FALSE(rt.CanUndo());
  rt.SetModified(false);
  rt.SetReadOnly(true);
  EXPECT_FALSE(rt.UserReplaceSel("u", ui::WM_CHAR));
  EXPECT_TRUE(rt.ReplaceSel("p")) << "the program still writes";
  EXPECT_EQ(rt.Text(), "azyp" + std::string("c"));
  // The same text put over itself is still a change: heard, undoable, the caret after it.
  rt.SetModified(false);
  rt.SetSel(1, 3);
  const int heard = changed.count();
  ASSERT_TRUE(rt.ReplaceSel("zy"));
  EXPECT_EQ(changed.count(), heard + 1);
  EXPECT_TRUE(rt.Modified());
  EXPECT_TRUE(rt.CanUndo());
  int s = 0, e = 0;
  rt.GetSel(&s, &e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 3);
  ASSERT_TRUE(rt.Undo());
  EXPECT_EQ(rt.SelText(), "zy");
}

// Types text as keys that carry it (QTest's own key clicks know only ASCII).
void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

TEST(RichTextView, TypingGoesThroughTheModelAndProtectionHolds) {
  ui::RichText rt;
  rt.SetText("ab\r\ncd");
  ui::RichTextView view(rt);
  view.resize(300, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, kEventDeadlineMs));
  rt.SetSel(2, 2);
  Type(&view, "日本");
  EXPECT_EQ(rt.Text(), "ab\x93\xfa\x96\x7b\r\ncd");
  int s, e;
  rt.GetSel(&s, &e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(view.textCursor().position(), 4);
  QTest::keyClick(&view, Qt::Key_Backspace);  // a two-byte character goes whole
  EXPECT_EQ(rt.Text(), "ab\x93\xfa\r\ncd");
  QTest::keyClick(&view, Qt::Key_Delete);  // so does CR LF
  EXPECT_EQ(rt.Text(),
            "ab\x93\xfa"
            "cd");
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(rt.Text(), "ab\x93\xfa\r\ncd");
  // Moving is the widget's; the model follows.
  QTest::keyClick(&view, Qt::Key_End);
  rt.GetSel(&s, &e);
  EXPECT_EQ(s, rt.Length());

  std::vector<ui::ProtectedChange> asked;
  rt.SetProtectedHandler([&](const ui::ProtectedChange& c) {
    asked.push_back(c);
    return c.message >= 0x400 && c.message <= 0x7FFF;  // the program's own messages only
  });
  rt.SetCharFormat(0, 2, {ui::CFE_PROTECTED, 0}, ui::CFM_PROTECTED);
  rt.SetSel(1, 1);
  Type(&view, "x");
  EXPECT_EQ(rt.Text().substr(0, 2), "ab");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().message, ui::WM_CHAR);
  rt.SetSel(0, 2);
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_EQ(asked.back().message, ui::WM_KEYDOWN);
  EXPECT_EQ(rt.Text().substr(0, 2), "ab");

  // Hiding the selection draws it as plain text; read-only keeps the text.
  rt.HideSelection(true);
  EXPECT_EQ(view.palette().color(QPalette::Active, QPalette::Highlight),
            view.palette().color(QPalette::Active, QPalette::Base));
  rt.SetReadOnly(true);
  std::string before = rt.Text();
  rt.SetSel(rt.Length(), rt.Length());
  Type(&view, "zz");
  EXPECT_EQ(rt.Text(), before);
}

}  // namespace
