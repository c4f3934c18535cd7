// The text rules of the interpreter, on code page 932 bytes.
#include "interp/interpreter/conversation_text.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace interp {
namespace {

using platform::text::Utf8ToCp932;

TEST(ConversationText, TellsEnglishFromJapanese) {
  struct Case {
    std::string text;
    int english;
  } cases[] = {
      {"This is a pen.", 1},
      {Utf8ToCp932("これはペンです。"), 0},
      {Utf8ToCp932("This is a ペン."), 0},  // one double-byte character is enough
      {"\x83\x41", 0},                      // katakana A: its trail byte is below 0x80
      {"   ", 1},                           // blanks only: English
      {"", 1},
      {Utf8ToCp932("  Hello  "), 1},
      {"\xb1", 0},  // a byte of 0x80 or more counts as Japanese
  };
  for (const Case& c : cases) EXPECT_EQ(IsEnglishText(c.text), c.english) << c.text;
}

TEST(ConversationText, StripsBracketNotes) {
  struct Case {
    const char *before, *after;
  } cases[] = {
      {"私もです。【肯定の時】", "私もです。"},
      {"【乗り物の】料金はいくらですか？", "料金はいくらですか？"},
      {"えー！【驚いた】", "えー！"},
      {"a】bc【d", "ad"},           // a closing bracket first drops what follows it
      {"a】b【c【d】e】f", "ace"},  // … until an opening bracket brings the count to 0
      {"x【外【内】外】y", "xy"},   // nested notes go whole
      {"no notes", "no notes"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = Utf8ToCp932(c.before);
    StripBracketNotes(text);
    EXPECT_EQ(text, Utf8ToCp932(c.after)) << c.before;
  }
  // A long text is cut to the work area and never read past it.
  std::string longText(5000, 'a');
  StripBracketNotes(longText);
  EXPECT_EQ(longText.size(), 1023u);
  std::string cutLead(1022, 'a');
  cutLead += "\x81\x79\x81\x7a";  // the opening bracket's trail byte lies past the work area
  StripBracketNotes(cutLead);
  EXPECT_EQ(cutLead.size(), 1023u);
}

TEST(ConversationText, BuildsEntriesWithTheirColouredHead) {
  const LogEntry entry = BuildLogEntry("Hello.", Utf8ToCp932("こんにちは。"));
  EXPECT_EQ(entry.text, Utf8ToCp932("こんにちは。\r\n【Hello.】\r\n\r\n"));
  EXPECT_EQ(entry.head, static_cast<int>(Utf8ToCp932("こんにちは。\r\n").size()));
  const LogEntry failed = BuildLogEntry(Utf8ToCp932("猫"), "");
  EXPECT_EQ(failed.text, Utf8ToCp932("\r\n【猫】\r\n\r\n"));
  EXPECT_EQ(failed.head, 2);
  EXPECT_EQ(HeadColor(kEnglishToJapanese), 0x0000FFu);
  EXPECT_EQ(HeadColor(kJapaneseToEnglish), 0xFF0000u);
}

TEST(ConversationText, BlankTextHasNoPrintableSingleByteCharacter) {
  EXPECT_EQ(IsBlankText(""), 1);
  EXPECT_EQ(IsBlankText(" \r\n\t"), 1);
  // A failed J-to-E entry: an empty translation line and a Japanese source.
  EXPECT_EQ(IsBlankText(BuildLogEntry(Utf8ToCp932("猫です"), "").text), 1);
  EXPECT_EQ(IsBlankText(Utf8ToCp932("猫a")), 0);
  // The trail byte of a double-byte character is skipped even where it looks like a letter.
  EXPECT_EQ(IsBlankText("\x83\x41"), 1);
}

TEST(ConversationText, ALogLineGoesToTheInputWithoutItsBrackets) {
  struct Case {
    const char *line, *input;
  } cases[] = {
      {"【Hello.】\r\n", "Hello."},
      {"  【こんにちは。】  \r\n", "こんにちは。"},
      {"こんにちは。\r\n", "こんにちは。"},
      {"  text with blanks  \n", "text with blanks"},
      {"\r\n", ""},
      {"【unclosed", "unclosed"},
      {"before【inside】after", "inside"},
  };
  for (const Case& c : cases) EXPECT_EQ(LineToInput(Utf8ToCp932(c.line)), Utf8ToCp932(c.input)) << c.line;
  EXPECT_TRUE(LineHasText(" a \r\n"));
  EXPECT_FALSE(LineHasText(" \t\r\n"));
}

}  // namespace
}  // namespace interp
