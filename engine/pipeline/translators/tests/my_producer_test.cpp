#include "engine/pipeline/translators/my_producer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/translators/tests/fake_client.h"
#include "engine/pipeline/translators/user_canceled_exception.h"
#include "platform/text/cp932.h"

namespace ej {
namespace {

// The bytes handed out up to the first EOF, with "$" for the EOF.
std::string Drain(MyProducer& p) {
  std::string out;
  for (int n = 0; n < 10000; ++n) {
    const Token t = p.NextToken();
    if (TokenKindOf(t) == tk::EndOfText) return out + "$";
    EXPECT_TRUE(IsSingleByteToken(t));
    out += static_cast<char>(ByteOf(t));
  }
  return out;
}

TEST(MyProducer, LineEndsBecomeOneLineFeed) {
  struct Case {
    std::u16string text;
    const char* bytes;
    std::vector<std::u16string_view> forms;
  };
  const Case cases[] = {
      {u"A\r\nB", "A\nB$", {u"\r\n"}},
      {u"A\rB", "A\nB$", {u"\r"}},
      {u"A\r", "A\n$", {u"\r"}},
      {u"A\r\r\nB", "A\n\nB$", {u"\r", u"\r\n"}},
      {u"A\nB\n", "A\nB\n$", {u"\n", u"\n"}},
  };
  for (const Case& c : cases) {
    TokenFactory factory;
    auto source = testing::FakeSource::create();
    source->chunks = {c.text};
    MyProducer p(&factory, source.get());
    p.RecordLineEnds(true);
    EXPECT_EQ(Drain(p), c.bytes);
    for (std::u16string_view form : c.forms) EXPECT_EQ(p.TakeLineEnd(), form);
    EXPECT_EQ(p.TakeLineEnd(), u"\r\n");  // none left
  }
}

TEST(MyProducer, ReadsChunksCountsUnitsAndRepeatsTheEnd) {
  TokenFactory factory;
  auto source = testing::FakeSource::create();
  // A CR at the end of one chunk and the LF at the start of the next are one line end; a NUL
  // does not cut its chunk; the kanji is two bytes but one unit.
  source->chunks = {u"ab\r", u"\n\u65E5\0z"};
  source->chunks[1] = std::u16string(u"\n\u65E5") + u'\0' + u"z";
  MyProducer p(&factory, source.get());
  EXPECT_EQ(Drain(p), std::string("ab\n\x93\xFA") + '\0' + "z$");
  EXPECT_EQ(source->reads, 3);
  EXPECT_EQ(p.consumed(), 7u);
  EXPECT_EQ(TokenKindOf(p.NextToken()), tk::EndOfText);
  EXPECT_EQ(source->reads, 4);
}

// Every unit comes out as the code page gives it, ASCII (read without the converter) included.
TEST(MyProducer, EachUnitAsTheCodePageWritesIt) {
  std::u16string text;
  std::string bytes;
  for (char16_t u : {u'\x01', u'\t', u' ', u'A', u'\\', u'~', u'\x7F', u'\u00E9', u'\u65E5', u'\uFF76'}) {
    text += u;
    const std::string form = platform::text::Utf16ToCp932(std::u16string_view(&u, 1));
    bytes += form.empty() ? "?" : form;
  }
  for (char16_t u = 0; u < 0x80; ++u)
    EXPECT_EQ(platform::text::Utf16ToCp932(std::u16string_view(&u, 1)), std::string(1, static_cast<char>(u)))
        << static_cast<int>(u);
  TokenFactory factory;
  auto source = testing::FakeSource::create();
  source->chunks = {text};
  MyProducer p(&factory, source.get());
  EXPECT_EQ(Drain(p), bytes + "$");
}

TEST(MyProducer, FailuresAndCancellation) {
  TokenFactory factory;
  auto source = testing::FakeSource::create();
  source->failWith = E_ACCESSDENIED;
  MyProducer failing(&factory, source.get());
  try {
    failing.NextToken();
    FAIL() << "no exception";
  } catch (const HResultError& e) {
    EXPECT_EQ(e.code, E_ACCESSDENIED);
  }
  auto ok = testing::FakeSource::create();
  ok->chunks = {u"abc"};
  MyProducer cancelled(&factory, ok.get());
  cancelled.Cancel();
  EXPECT_THROW(cancelled.NextToken(), UserCanceledException);
  EXPECT_EQ(ok->reads, 0);
}

}  // namespace
}  // namespace ej
