// The start-of-body filter: what it inserts where the head ends or the body begins, the fragment
// links and frame sources it rewrites, and the link form of the page's own address.
#include <gtest/gtest.h>

#include "engine/pipeline/html/html_tokenizer.h"
#include "webproxy/chain/start_of_body_filter.h"
#include "webproxy/tests/chain_testing.h"

namespace webgate {
namespace {

using testing::BytesProducer;

struct Settings {
  std::string header;
  std::string base = "http://server/dir/page.html";
  std::string page = "http://e2j|server/dir/page.html";
  std::string prefix = "e2j|";
};

std::string Filter(const std::string& html, const Settings& s = {}) {
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer bytes(html);
  bytes.SetTokenFactory(&factory);
  ej::HTMLTokenizer tokenizer(&bytes, &factory, &store);
  HTMLStartOfBodyFilter filter(&tokenizer, &factory, &store);
  filter.SetTextToInsertInHeader(s.header);
  filter.SetBaseURL(s.base);
  filter.SetThisPageURL(s.page);
  filter.SetFrameTranslationPrefix(s.prefix);
  return testing::Render(filter, store);
}

TEST(StartOfBodyFilter, InsertsOnceWhereTheHeadEndsOrTheBodyBegins) {
  const std::string base = "\n<BASE href=\"http://server/dir/page.html\">\n";
  Settings withHeader;
  withHeader.header = "<SCRIPT>x</SCRIPT>";
  struct Case {
    std::string page;
    Settings settings;
    std::string expected;
  } cases[] = {
      {"<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY><P>x</P></BODY></HTML>", withHeader,
       "<HTML><HEAD><TITLE>T</TITLE>\n<SCRIPT>x</SCRIPT>\n" + base + "</HEAD><BODY><P>x</P></BODY></HTML>"},
      // Without HEAD and BODY the first tag of the body is where it goes.
      {"<H1>Head</H1><P>text", {}, base + "<H1>Head</H1><P>text"},
      // Only what may stand before a body: nothing to insert.
      {"Plain words <P>and a paragraph.", {}, "Plain words <P>and a paragraph."},
      // No base URL: no BASE tag, fragment links stay.
      {"<BODY><A href=\"#x\">x</A>", Settings{"", "", "http://e2j|server/p", "e2j|"},
       "<BODY><A href=\"#x\">x</A>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Filter(c.page, c.settings), c.expected) << c.page;
}

TEST(StartOfBodyFilter, FragmentLinksGetThePagesProxiedAddress) {
  EXPECT_EQ(
      Filter("<BODY><A HREF=\"#part\">p</A> <A href=\"other.html\">o</A> <A href=\"http://x/#y\">y</A>"
             " <a name=top>t</a> <A href>e</A>"),
      "\n<BASE href=\"http://server/dir/page.html\">\n<BODY><A "
      "HREF=\"http://e2j--server/dir/page.html#part\">"
      "p</A> <A href=\"other.html\">o</A> <A href=\"http://x/#y\">y</A> <a name=top>t</a> <A href>e</A>");
  // The page's own BASE tag with an HREF wins: nothing is inserted, fragment links stay, and a
  // relative frame resolves against it.
  EXPECT_EQ(Filter("<HEAD><BASE HREF=\"http://other/sub/x.html\"></HEAD><BODY><A href=#a>a</A>"
                   "<IFRAME SRC=\"f.html\"></IFRAME>"),
            "<HEAD><BASE HREF=\"http://other/sub/x.html\"></HEAD><BODY><A href=#a>a</A>"
            "<IFRAME SRC=\"http://e2j--other/sub/f.html\"></IFRAME>");
  // A BASE tag without HREF gets the page's base, and fragment links are rewritten.
  EXPECT_EQ(Filter("<HEAD><BASE TARGET=\"_top\"></HEAD><BODY><A href=#a>a</A>"),
            "<HEAD><BASE HREF=\"http://server/dir/page.html\" TARGET=\"_top\"></HEAD><BODY>"
            "<A href=http://e2j--server/dir/page.html#a>a</A>");
  EXPECT_EQ(Filter("<HEAD><BASE></HEAD>"), "<HEAD><BASE HREF=\"http://server/dir/page.html\"></HEAD>");
}

TEST(StartOfBodyFilter, FrameSourcesComeThroughTheProxyInThePagesMode) {
  Settings onPort;
  onPort.base = "http://server:8080/dir/page.html";
  onPort.page = "http://f|e2j|server:8080/dir/page.html?q=1";
  onPort.prefix = "f|e2j|";
  struct Case {
    std::string tag;
    Settings settings;
    std::string expected;
  } cases[] = {
      {"<FRAME SRC=\"menu.html\" NAME=m>", {}, "<FRAME SRC=\"http://e2j--server/dir/menu.html\" NAME=m>"},
      {"<FRAME SRC=menu.html>", {}, "<FRAME SRC=http://e2j--server/dir/menu.html>"},
      {"<FRAME SRC='menu.html'>", {}, "<FRAME SRC='http://e2j--server/dir/menu.html'>"},
      {"<FRAME src=\"/top/a.html\">", onPort, "<FRAME src=\"http://f--e2j--server:8080/top/a.html\">"},
      // An absolute source keeps its own host; a mode prefix it had gives way.
      {"<FRAME SRC=\"http://ej|elsewhere:81/x.html\">",
       {},
       "<FRAME SRC=\"http://e2j--elsewhere:81/x.html\">"},
      {"<FRAME SRC=\"HTTP://ej--elsewhere/x.html\">", {}, "<FRAME SRC=\"http://e2j--elsewhere/x.html\">"},
      // A '|' later in the tag is no prefix.
      {"<FRAME SRC=\"a.html\" TITLE=\"x|y\">",
       {},
       "<FRAME SRC=\"http://e2j--server/dir/a.html\" TITLE=\"x|y\">"},
      // Other schemes stay: the proxy cannot serve them.
      {"<IFRAME SRC=\"about:blank\"></IFRAME>", {}, "<IFRAME SRC=\"about:blank\"></IFRAME>"},
      {"<IFRAME SRC=\"https://s/x\"></IFRAME>", {}, "<IFRAME SRC=\"https://s/x\"></IFRAME>"},
      {"<FRAME SRC=\"\">", {}, "<FRAME SRC=\"\">"},
      {"<FRAME SRC=\"a.html\">", Settings{"", "http://server/dir/page.html", "http://server/", ""},
       "<FRAME SRC=\"a.html\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(Filter(c.tag, c.settings), c.expected) << c.tag;
}

TEST(StartOfBodyFilter, TheBaseTagIsQuotedAndACharsetMetaGoes) {
  Settings hostile;
  hostile.base = "http://server/a\"><script>alert(1)</script>";
  EXPECT_EQ(Filter("<BODY>x", hostile),
            "\n<BASE href=\"http://server/a%22%3E%3Cscript%3Ealert(1)%3C/script%3E\">\n<BODY>x");
  EXPECT_EQ(Filter("<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; Charset=EUC-JP\">"
                   "<META NAME=\"keywords\" CONTENT=\"a\"><meta charset=utf-8></HEAD>",
                   Settings{"", "", "", ""}),
            "<HEAD><META NAME=\"keywords\" CONTENT=\"a\"></HEAD>");
}

TEST(StartOfBodyFilter, TagAttributes) {
  struct Case {
    const char* tag;
    const char* name;
    bool found;
    const char* value;
  } cases[] = {
      {"<A HREF=\"a>b\" X=1>", "href", true, "a>b"},
      {"<A x=1 href='q r'>", "HREF", true, "q r"},
      {"<A\nhref = bare>", "href", true, "bare"},
      {"<A hrefx=1>", "href", false, ""},
      {"<A nohref>", "nohref", true, ""},
      {"<A>", "href", false, ""},
      {"<IMG alt=\"\x95\x5C\" src=s>", "alt", true, "\x95\x5C"},  // a double-byte character whole
      {"<A href=\"unclosed", "href", true, "unclosed"},
  };
  for (const Case& c : cases) {
    size_t start = 0, length = 0;
    std::string_view tag(c.tag);
    EXPECT_EQ(FindTagAttribute(tag, c.name, start, length), c.found) << c.tag;
    if (c.found) {
      EXPECT_EQ(tag.substr(start, length), c.value) << c.tag;
    }
  }
}

TEST(StartOfBodyFilter, LinkFormOfAnAddress) {
  struct Case {
    const char* url;
    const char* link;
  } cases[] = {
      {"http://e2j|server:8080/a/b.html?x=1&y=a-b~c#f", "http://e2j--server:8080/a/b.html?x=1&y=a-b~c#f"},
      {"http://f|ej|host-name.example/p", "http://f--ej--host-name.example/p"},
      {"HTTP://XLatePageHNA--h/", "HTTP://XLatePageHNA--h/"},
      {"http://h/a b\"<>\\c\x83\x41", "http://h/a%20b%22%3C%3E/c%83A"},
      {"http://h/%7Cx|y", "http://h/%7Cx|y"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeLinkURL(c.url), c.link) << c.url;
}

}  // namespace
}  // namespace webgate
