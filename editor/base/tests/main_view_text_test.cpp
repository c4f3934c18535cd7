// The main view's text work without a window: insertion strings, marking sentence ends,
// normalising bilingual text in both builds, and reading loaded files (UTF-16, RTF).
#include "editor/base/main_view_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"

namespace editor {
namespace {

using platform::text::Utf8ToCp932;

const LineModel kEToJ(Direction::kEToJ);
const LineModel kJToE(Direction::kJToE);

TEST(InsertionText, AddsLineEndsExceptAtTheEdgeItStandsAt) {
  struct Case {
    int place;
    const char* want;
  } cases[] = {{kInsertAtStart, "One.\r\n"},
               {kInsertAtSelection, "\r\nOne.\r\n"},
               {kInsertAtUnit, "\r\nOne.\r\n"},
               {kInsertAtEnd, "\r\nOne."}};
  for (const Case& c : cases) EXPECT_EQ(InsertionText("One.", c.place), c.want) << c.place;
}

// Cuts at ". " as a stand-in for the splitter; refuses text holding "!refuse".
std::string FakeSplit(std::string_view text) {
  if (text.find("!refuse") != std::string_view::npos) return {};
  std::string out, t;
  for (char c : text)
    if (c != '\r') t += c == '\n' ? ' ' : c;
  size_t at = 0;
  while (at < t.size()) {
    size_t dot = t.find(". ", at);
    size_t end = dot == std::string::npos ? t.size() : dot + 1;
    std::string s = t.substr(at, end - at);
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) out += s + "\r\n";
    at = end;
  }
  return out;
}

TEST(MarkSentences, SplitsTheUnlabelledRunsAndKeepsLabelledLines) {
  const std::string en = Utf8ToCp932("英文：");
  const std::string ja = Utf8ToCp932("和文：");
  struct Case {
    std::string in, want;
  } cases[] = {
      {"One. Two.\r\nThree\r\nfour.", "One.\r\nTwo.\r\nThree four.\r\n"},
      {en + "Kept. As is.\r\n" + ja + "x\r\n", en + "Kept. As is.\r\n" + ja + "x\r\n"},
      {"A. B.\r\n" + en + "C. D.\r\nE. F.", "A.\r\nB.\r\n" + en + "C. D.\r\nE.\r\nF.\r\n"},
      // A refused run gives nothing; the labelled line stays.
      {"!refuse this\r\n" + en + "Kept.\r\n", en + "Kept.\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    MarkSentences(text, kEToJ, FakeSplit);
    EXPECT_EQ(text, c.want) << c.in;
  }
}

TEST(NormalizeBilingualText, LabelsEveryLineAndPutsSourcesBeforeTargets) {
  auto cp = [](const char* utf8) { return Utf8ToCp932(utf8); };
  struct Case {
    const LineModel* lines;
    std::string in, want;
  } cases[] = {
      // Pairs in order stay in order.
      {&kEToJ, cp("英文：A.\r\n和文：あ。\r\n英文：B.\r\n和文：い。\r\n"),
       cp("英文：A.\r\n和文：あ。\r\n英文：B.\r\n和文：い。\r\n")},
      // Two sources and one target stay.
      {&kEToJ, cp("英文：A.\r\n英文：B.\r\n和文：あ。\r\n"), cp("英文：A.\r\n英文：B.\r\n和文：あ。\r\n")},
      // A target before its source goes behind it.
      {&kEToJ, cp("和文：あ。\r\n英文：A.\r\n"), cp("英文：A.\r\n和文：あ。\r\n")},
      // Unlabelled lines are told apart by their ends, each one: an English line followed by
      // its Japanese line is a source and a target.
      {&kEToJ, cp("I see.\r\n分かります。\r\nThank you.\r\nありがとう。"),
       cp("英文：I see.\r\n和文：分かります。\r\n英文：Thank you.\r\n和文：ありがとう。")},
      // A blank line takes the kind of the line before it.
      {&kEToJ, cp("和文：あ。\r\n\r\n和文：い。\r\n"), cp("和文：あ。\r\n和文：\r\n和文：い。\r\n")},
      // The J-to-E build's labels are the other way round.
      {&kJToE, cp("Thank you.\r\nありがとう。\r\n"), cp("和文：ありがとう。\r\n英文：Thank you.\r\n")},
      {&kJToE, cp("和文：猫。\r\n英文：A cat.\r\n"), cp("和文：猫。\r\n英文：A cat.\r\n")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::text::Cp932ToUtf16(NormalizeBilingualText(c.in, *c.lines)),
              platform::text::Cp932ToUtf16(c.want))
        << c.in;
}

TEST(LoadedFiles, RtfPathsInAnyCaseAndUtf16WithItsMark) {
  for (const char* p : {"a.rtf", "/x/B.RTF", "c.Rtf"}) EXPECT_TRUE(IsRtfPath(p)) << p;
  for (const char* p : {"a.txt", "rtf", "a.rtf.txt", ""}) EXPECT_FALSE(IsRtfPath(p)) << p;

  std::string utf16("\xFF\xFE", 2);
  for (char16_t u : std::u16string(u"猫 cat\r\n")) {
    utf16 += static_cast<char>(u & 0xFF);
    utf16 += static_cast<char>(u >> 8);
  }
  EXPECT_EQ(PlainFileText(utf16), Utf8ToCp932("猫 cat\r\n"));
  // Without the mark the bytes stay as they are; a mark alone converts to nothing and stays too.
  const std::string noMark = utf16.substr(2);
  EXPECT_EQ(PlainFileText(noMark), noMark);
  EXPECT_EQ(PlainFileText(std::string("\xFF\xFE", 2)), std::string("\xFF\xFE", 2));
  EXPECT_EQ(PlainFileText("plain"), "plain");
}

TEST(LoadedFiles, RtfGivesItsTextWithoutTablesAndFormatting) {
  struct Case {
    std::string rtf, want;
  } cases[] = {
      {R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fnil MS Mincho;}}{\colortbl;\red0\green0\blue0;})"
       R"(\f0\fs20 Hello \b world\b0.\par Next\tab line.\par})",
       "Hello world.\r\nNext\tline.\r\n"},
      // Japanese as code page bytes and as \u with a fallback character.
      {R"({\rtf1\ansi\ansicpg932 \'94\'4c\par\uc1\u29483?\par})", Utf8ToCp932("猫\r\n猫\r\n")},
      // Unknown optional destinations, pictures and escaped characters.
      {R"({\rtf1{\*\generator X;}{\pict\wmetafile8 0102}a\{b\}c\\d})", "a{b}c\\d"},
      // Damaged: unbalanced groups and a cut-off hex escape give what could be read.
      {R"({\rtf1 text}}} more\'4)", "text more"},
  };
  for (const Case& c : cases) {
    auto got = RtfPlainText(c.rtf);
    ASSERT_TRUE(got.has_value()) << c.rtf;
    EXPECT_EQ(*got, c.want) << c.rtf;
  }
  EXPECT_FALSE(RtfPlainText("plain text").has_value());
  EXPECT_FALSE(RtfPlainText("").has_value());
}

}  // namespace
}  // namespace editor
