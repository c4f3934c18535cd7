// A fetched page on its way to the engine: whatever code the origin wrote it in, the text the
// engine reads is Shift-JIS, also where a character is cut by the end of a piece, and a plain
// text page arrives as HTML.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "webproxy/tests/proxy_test_fixture.h"
#include "webproxy/translate/kanji_service.h"
#include "webproxy/translate/page_decoder.h"
#include "webproxy/translate/page_text_reader.h"

namespace webgate {
namespace {

using testing::TestOrigin;

// The bytes of a UTF-8 text in `code`, as glibc writes them (an oracle of its own).
std::string Encode(const std::string& utf8, const char* code) {
  iconv_t cd = iconv_open(code, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << code;
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = out.data();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1)) << code;
  EXPECT_NE(iconv(cd, nullptr, nullptr, &to, &outLeft), static_cast<size_t>(-1)) << code;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// The whole text of a page given in pieces: each piece, then the end, in this order.
std::string DecodeAll(PageDecoder& decoder, const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& piece : pieces) out += decoder.Convert(piece);
  out += decoder.Finish();
  return out;
}

// A page of more than 8 KB whose Japanese text crosses every piece boundary somewhere.
std::string JapanesePage() {
  std::string page = "<html><head><title>日本語のページ</title></head><body>\n";
  for (int i = 0; page.size() < 16'000; ++i)
    page += "<p>段落" + std::to_string(i) + "：これは漢字とかなカナの文です。ｶﾀｶﾅ</p>\n";
  return page + "</body></html>\n";
}

HTTPMessage Request(const std::string& head) {
  HTTPMessage m;
  m.FeedHead(head + "\r\n");
  m.FinishHead();
  return m;
}

class PageTextTest : public ProxyServerTest {
 protected:
  // The text the engine reads of the reply, piece by piece as the source asks for it.
  std::string ReadThrough(const std::string& reply) {
    TestOrigin origin([&](const std::string&) { return reply; });
    FetchEnvironment env;
    env.maker = maker;
    env.limits = ReadProxyLimits();
    env.proxyPort = port;
    SimpleURLFetcher fetcher(
        env, Request("GET http://127.0.0.1:" + std::to_string(origin.Port()) + "/p.html HTTP/1.0\r\n"), "",
        false);
    HTTPMessage head;
    head.ReadReply(fetcher);
    PageTextReader reader(fetcher, head, "GET", std::make_unique<LinkedKanjiService>());
    std::string text;
    for (std::string piece; !(piece = reader.Next(kPagePieceSize)).empty();) text += piece;
    return text;
  }
};

TEST_F(PageTextTest, JapanesePagesOfEveryCodeReachTheEngineAsShiftJis) {
  // Half-width katakana become full-width in Shift-JIS text from the converter.
  const std::string page = JapanesePage();
  std::string wide = page;
  for (size_t at; (at = wide.find("ｶﾀｶﾅ")) != std::string::npos;)
    wide.replace(at, strlen("ｶﾀｶﾅ"), "カタカナ");
  const std::string sjis = platform::text::Utf8ToCp932(page);
  const std::string sjisWide = platform::text::Utf8ToCp932(wide);
  struct Case {
    const char* what;
    std::string contentType;
    std::string body;
    std::string expected;
  } cases[] = {
      {"EUC-JP named by the reply", "text/html; charset=EUC-JP", Encode(page, "EUC-JP"), sjis},
      {"EUC-JP found by looking", "text/html", Encode(page, "EUC-JP"), sjis},
      {"ISO-2022-JP named by the reply", "text/html; charset=iso-2022-jp", Encode(wide, "ISO-2022-JP"),
       sjisWide},
      {"ISO-2022-JP found by looking", "text/html", Encode(wide, "ISO-2022-JP"), sjisWide},
      {"Shift-JIS", "text/html; charset=Shift_JIS", sjis, sjis},
      {"UTF-8 named by the reply", "text/html; charset=utf-8", page, sjis},
      {"UTF-8 found by looking", "text/html", page, sjis},
  };
  for (const Case& c : cases) {
    ASSERT_GT(c.body.size(), 8192u) << c.what;
    const std::string got = ReadThrough(TestOrigin::Reply(c.contentType, c.body));
    EXPECT_EQ(got.size(), c.expected.size()) << c.what;
    EXPECT_TRUE(got == c.expected)
        << c.what << ": first difference at "
        << std::mismatch(got.begin(), got.end(), c.expected.begin(), c.expected.end()).first - got.begin();
  }
}

TEST_F(PageTextTest, AChunkedPageIsReadWithoutItsFraming) {
  const std::string body = Encode("<p>漢字</p>", "EUC-JP");
  std::string chunked =
      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=EUC-JP\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Cut inside a character.
  chunked += "4\r\n" + body.substr(0, 4) + "\r\n";
  chunked += std::to_string(body.size() - 4) + "\r\n" + body.substr(4) + "\r\n0\r\n\r\n";
  EXPECT_EQ(ReadThrough(chunked), platform::text::Utf8ToCp932("<p>漢字</p>"));
}

TEST(PageDecoder, CharsetsMetaTagsPlainTextAndOddBytes) {
  LinkedKanjiService kanji;
  EXPECT_EQ(PageCodeOfCharset("euc-jp"), PageCode::Euc);
  EXPECT_EQ(PageCodeOfCharset("x-sjis"), PageCode::ShiftJis);
  EXPECT_EQ(PageCodeOfCharset("ISO-2022-JP"), PageCode::Jis);
  EXPECT_EQ(PageCodeOfCharset("UTF-8"), PageCode::Utf8);
  EXPECT_EQ(PageCodeOfCharset("iso-8859-1"), PageCode::Latin);
  EXPECT_EQ(PageCodeOfCharset("klingon"), PageCode::Undecided);
  EXPECT_EQ(MetaCharsetOf("<head><meta charset=\"euc-jp\"></head>"), "euc-jp");
  EXPECT_EQ(MetaCharsetOf("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">"),
            "shift_jis");
  EXPECT_EQ(MetaCharsetOf("<p>no meta</p>"), "");

  // A META tag decides where the reply does not.
  PageDecoder meta("", false, &kanji);
  const std::string euc = Encode("<meta charset=euc-jp><p>日本</p>", "EUC-JP");
  EXPECT_EQ(DecodeAll(meta, {euc}), platform::text::Utf8ToCp932("<meta charset=euc-jp><p>日本</p>"));
  EXPECT_EQ(meta.Code(), PageCode::Euc);

  // Characters that Shift-JIS lacks become references; Latin pages keep their letters.
  PageDecoder utf8("utf-8", false, &kanji);
  EXPECT_EQ(DecodeAll(utf8, {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"}), "caf&#233; &#8364; &#128512;");
  PageDecoder latin("iso-8859-1", false, &kanji);
  EXPECT_EQ(DecodeAll(latin, {"caf\xE9"}), "caf&#233;");

  // A UTF-8 character cut by a piece's end comes whole with the next piece.
  PageDecoder cut("utf-8", false, &kanji);
  const std::string kanjiUtf8 = "漢";
  EXPECT_EQ(cut.Convert(kanjiUtf8.substr(0, 2)), "");
  EXPECT_EQ(DecodeAll(cut, {kanjiUtf8.substr(2)}), platform::text::Utf8ToCp932("漢"));

  // Plain text becomes HTML with its markup characters escaped; NUL bytes go.
  PageDecoder plain("", true, &kanji);
  EXPECT_EQ(DecodeAll(plain, {std::string("a < b & c\n\nnext\0x", 18)}),
            "<HTML><BODY>\na &lt; b &amp; c\n<P>\nnextx\n</BODY></HTML>\n");

  // Bytes that are no text in the page's code do not stop the page.
  PageDecoder broken("utf-8", false, &kanji);
  EXPECT_EQ(DecodeAll(broken, {"a\xFF\xFE b \xC3"}), "a&#65533;&#65533; b ");
}

}  // namespace
}  // namespace webgate
