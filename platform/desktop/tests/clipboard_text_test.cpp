// The clipboard's format rules: how text travels under its MIME types and what bad bytes read as.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/clipboard.h"
#include "platform/desktop/tests/sample_texts.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

using platform::registry::testing::kProgramHomeReady;

using testing::kNihongo;
using testing::kNihongoUtf8;

// Fixes how clipboard text is converted in both directions and how formats map to MIME types.
// Programs of this platform exchange code page 932 text, others get UTF-8, and ToMimeData offers
// both forms at once. Text ends at its first NUL in either direction. Incoming bytes that cannot
// be read make the whole text empty: "ab" followed by a lone lead byte gives nothing, not "ab".
TEST(ClipboardText, OwnBlocksAreTakenOnlyWhenTheyAreText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"ascii", "hello", "hello"},
      {"japanese", kNihongo, kNihongo},
      {"up to the first NUL", std::string("ab\0cd", 5), "ab"},
      {"a lone lead byte at the end", "ab\x93", ""},
      {"a lead byte before a blank", "\x93 ", ""},
      {"a stray 0xFF", "a\xff", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFromOwnBlock(c.bytes), c.text) << c.what;
}

// UTF-8 is tried first and code page 932 only when that fails. A valid character that code page
// 932 lacks costs just a "?", but bytes valid in neither void the whole text. 0xE6 opens a longer
// sequence in both encodings, so "ab\xe6" fails twice. The cut at the NUL comes before the check,
// which is why the 0xFF behind it does no harm.
TEST(ClipboardText, ForeignTextIsUtf8ElseCp932ElseNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"utf-8 japanese", kNihongoUtf8, kNihongo},
      {"utf-8 with a byte-order mark", "\xef\xbb\xbf" + kNihongoUtf8, kNihongo},
      {"a character code page 932 lacks",
       "a\xf0\x9f\x98\x80"
       "b",
       "a?b"},
      {"code page 932 that is no utf-8", kNihongo, kNihongo},
      {"neither", "\xff\xfe\xfd", ""},
      {"a truncated utf-8 sequence that is no code page 932 either", "ab\xe6", ""},
      {"up to the first NUL", std::string("x\0\xff", 3), "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFromForeignBytes(c.bytes), c.text) << c.what;
}

TEST(ClipboardText, OtherProgramsGetUtf8WithLineFeeds) {
  // Only the pair CR LF turns into a line feed; the lone CR between x and y stays.
  EXPECT_EQ(Utf8FormOfText(kNihongo + "\r\nx\ry\n"), kNihongoUtf8 + "\nx\ry\n");
  EXPECT_EQ(Utf8FormOfText(std::string("a\0b", 3)), "a");
}

TEST(ClipboardFormats, RegisteredNamesBecomeOurMimeTypes) {
  ASSERT_TRUE(kProgramHomeReady);
  EXPECT_EQ(MimeTypeOfFormatName("ZorvVzdesk_MySelf"), "application/x-quorel-ZorvVzdesk_MySelf");
  // Bytes that do not fit a MIME subtype are percent-encoded; a bare slash would otherwise read as
  // a second separator.
  EXPECT_EQ(MimeTypeOfFormatName("a b/c\x93"), "application/x-quorel-a%20b%2Fc%93");

  ClipboardFormat mark = RegisterClipboardFormat("ZorvVzdesk_MySelf");
  ClipboardFormat raw = RegisterClipboardFormat("ZorvVzdesk_NoCleanup");
  // Windows numbers registered formats from 0xC000 up, which keeps them apart from predefined ones
  // such as CF_TEXT.
  EXPECT_GE(mark, 0xC000);
  EXPECT_NE(mark, raw);
  EXPECT_EQ(RegisterClipboardFormat("ZorvVzdesk_MySelf"), mark);
  EXPECT_EQ(ClipboardFormatName(mark), "ZorvVzdesk_MySelf");
  EXPECT_EQ(MimeTypeOfFormat(raw), "application/x-quorel-ZorvVzdesk_NoCleanup");
  EXPECT_EQ(MimeTypeOfFormat(CF_TEXT), kCp932TextMime);
  // Failure shows in the result itself: 0 for a name that cannot be registered, an empty type for
  // an unknown number.
  EXPECT_EQ(RegisterClipboardFormat(""), 0);
  EXPECT_EQ(MimeTypeOfFormat(0x1234), "");
}

TEST(ClipboardFormats, TextGoesUnderBothTypesAndUnknownFormatsAreRefused) {
  ASSERT_TRUE(kProgramHomeReady);
  ClipboardFormat mark = RegisterClipboardFormat("ZorvVzpopup_MySelf");
  MimeClipboard::MimeData data;
  ASSERT_TRUE(MimeClipboard::ToMimeData(
      {{CF_TEXT, kNihongo + std::string("\0tail", 5)}, {mark, std::string("ZorvVzpopup\0", 12)}}, &data));
  MimeClipboard::MimeData expected = {{kUtf8TextMime, kNihongoUtf8},
                                      {kCp932TextMime, kNihongo},
                                      {MimeTypeOfFormat(mark), std::string("ZorvVzpopup\0", 12)}};
  // The text loses its NUL and the tail behind it in both forms, while the registered format keeps
  // all 12 bytes, its closing NUL included.
  EXPECT_EQ(data, expected);
  EXPECT_FALSE(MimeClipboard::ToMimeData({{0x1234, "x"}}, &data));
}

}  // namespace
}  // namespace platform::desktop
