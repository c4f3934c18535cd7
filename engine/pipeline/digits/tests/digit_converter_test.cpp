/*
 * Checks the digit conversions directly on strings and then through a small pipeline, in which a
 * scripted source feeds tokens to the converter and their texts lie in a shared store. The
 * pipeline tests check that tokens come out in the order they went in and then read the store to
 * see which texts changed.
 */
#include "engine/pipeline/digits/digit_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/testing/scripted_producer.h"

namespace ej {
namespace {

using testing::ScriptedProducer;

// Two-byte full-width digits.
const std::string kFull1998 = "\x82\x50\x82\x58\x82\x58\x82\x57";

TEST(DigitConverter, ConversionsWalkCharactersNotBytes) {
  struct Case {
    int mode;
    std::string in, out;
    bool changed;
  };
  // Modes 1 and 2 are kToAscii and kToFullWidth. In MP3s only the 3 changes, 0x33 + 0x1F = 0x52,
  // so four bytes become five. The b after a full-width 3 stands in a literal of its own because
  // it would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {2, "1998", kFull1998, true},
      {1, kFull1998, "1998", true},
      {2, "MP3s", "MP\x82\x52s", true},
      {1,
       "a\x82\x52"
       "b",
       "a3b", true},
      // A second byte in the digit range after another lead byte is no digit.
      {1, "\x83\x50\x81\x4F", "\x83\x50\x81\x4F", false},
      // The second byte 0x30-0x39 of a two-byte character is not an ASCII digit.
      {2, "\x88\x35", "\x88\x35", false},
      {2, "abc", "abc", false},
      // A lead byte at the very end is copied alone.
      {2, "7\x82", "\x82\x56\x82", true},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    bool changed =
        c.mode == 1 ? DigitConverter::ToAsciiDigits(text) : DigitConverter::ToFullWidthDigits(text);
    EXPECT_EQ(changed, c.changed) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

// The factory is declared before the source, which is built from it. The converter keeps a plain
// pointer to the store, so a Chain must stay where it was constructed.
struct Chain {
  TokenFactory factory;
  TokenTextStore store;
  ScriptedProducer source{factory};
  DigitConverter converter;
  Chain(int mode) {
    converter.SetProducer(&source);
    converter.SetTextStore(&store);
    converter.SetMode(mode);
  }
  Token Add(int kind, std::string_view text) {
    Token t = source.Add(kind);
    store.SetText(t, text);
    return t;
  }
};

TEST(DigitConverter, ConvertsOnlyWordAndNumberKinds) {
  Chain c(DigitConverter::kToFullWidth);
  Token number = c.Add(tk::Number, "1998");
  Token word = c.Add(tk::Word, "A1");
  Token seq = c.Add(tk::NumberSequence, "1-2");
  Token phone = c.Add(tk::PhoneNumber, "(5)");
  Token tag = c.Add(tk::HTMLUnknown, "<h1>");
  Token internet = c.Add(tk::InternetName, "a1@b");
  // This 5 arrives as a byte token, a kind that is not converted, so it must come out as the plain
  // character.
  c.source.Text("5");
  for (Token expected : {number, word, seq, phone, tag, internet}) {
    EXPECT_EQ(c.converter.NextToken(), expected);
  }
  Token byte = c.converter.NextToken();
  EXPECT_EQ(ByteOf(byte), '5');
  EXPECT_EQ(*c.store.TextOf(number), kFull1998);
  EXPECT_EQ(*c.store.TextOf(word), "A\x82\x50");
  EXPECT_EQ(*c.store.TextOf(seq), "\x82\x50-\x82\x51");
  EXPECT_EQ(*c.store.TextOf(phone), "(\x82\x54)");
  EXPECT_EQ(*c.store.TextOf(tag), "<h1>");
  EXPECT_EQ(*c.store.TextOf(internet), "a1@b");
}

TEST(DigitConverter, UnchangedTextIsNotStoredAgain) {
  Chain c(DigitConverter::kToAscii);
  Token word = c.Add(tk::Word, "plain");
  const char* before = nullptr;
  c.store.GetText(word, &before);
  c.converter.NextToken();
  const char* after = nullptr;
  c.store.GetText(word, &after);
  EXPECT_EQ(before, after);  // the same pooled text, not a copy
  // The free range is short by only 6, the five letters and one byte more, so nothing was stored a
  // second time.
  EXPECT_EQ(c.store.Stats().free_range_sizes.front(), 16384u - 6);
}

TEST(DigitConverter, PassThroughModeIgnoresTexts) {
  Chain c(DigitConverter::kPassThrough);
  Token number = c.Add(tk::Number, "42");
  // Added to the source directly, so it has no text in the store.
  Token no_text = c.source.Add(tk::Number);
  EXPECT_EQ(c.converter.NextToken(), number);
  EXPECT_EQ(c.converter.NextToken(), no_text);
  EXPECT_EQ(*c.store.TextOf(number), "42");
  // A new mode applies from the next pull; the end token has no digits to convert and passes
  // through.
  c.converter.SetMode(DigitConverter::kToFullWidth);
  EXPECT_EQ(TokenKindOf(c.converter.NextToken()), tk::EndOfText);
}

}  // namespace
}  // namespace ej
