/*
 * Runs the markup-keeping translators from end to end with fake clients: a page goes in as one
 * chunk and the joined writes of the sink are compared with it. The sentence translator in use
 * passes text through, so a difference points to the markup stages around it. One test compares
 * the order of the linked stages instead, and the last two run whole pages read from the directory
 * named by QUOREL_PAGES_DIR.
 */
#include "engine/pipeline/translators/html_translator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pipeline/translators/tests/fake_client.h"
#include "engine/pipeline/translators/translator_factory.h"
#include "platform/text/cp932.h"

namespace ej {
namespace {

// The page through a marked-up translator with the pass-through sentence translator.
std::string Translate(std::string_view page, TranslatorKind kind = TranslatorKind::kHtml) {
  auto source = testing::FakeSource::create();
  source->chunks = {platform::text::Utf8ToUtf16(page)};
  auto sink = testing::FakeSink::create();
  auto translator = MakeTranslator(kind, source.get(), sink.get(), nullptr, {});
  translator->Run();
  std::u16string out;
  // The sink gets one write per sentence, so the page is whole only once they are joined.
  for (const auto& w : sink->writes) out += w;
  std::string utf8 = platform::text::Utf16ToUtf8(out);
  // The consumer writes line ends as CR LF.
  std::string plain;
  for (char c : utf8) {
    if (c != '\r') plain += c;
  }
  return plain;
}

// Follows the links from the terminal back to the source. The walk ends at the first stage that is
// not also a Consumer, which is the source producer.
std::vector<const void*> ChainOf(BasicTranslator& t, TerminalConsumer& terminal) {
  std::vector<const void*> chain;
  for (Producer* p = terminal.GetProducer(); p != nullptr;) {
    // Stored as the address of the Producer part, which in a class with several bases can differ
    // from the address of the object; expected addresses must be converted the same way.
    chain.push_back(p);
    auto* consumer = dynamic_cast<Consumer*>(p);
    p = consumer ? consumer->GetProducer() : nullptr;
  }
  (void)t;
  return chain;
}

TEST(HTMLTranslator, ChainsInOrder) {
  auto source = testing::FakeSource::create();
  auto sink = testing::FakeSink::create();
  HTMLTSEJBTranslator html(source.get(), sink.get(), nullptr, {});
  html.Run();
  auto p = [](Producer* x) -> const void* { return x; };
  const std::vector<const void*> expected = {p(&html.no_translate_expander()),
                                             p(&html.annotator()),
                                             p(&html.charset_filter()),
                                             p(&html.pos_retriever()),
                                             p(&html.digit_converter()),
                                             p(html.GetEtoJTranslator()),
                                             p(&html.state_recorder()),
                                             p(&html.sentence_retriever()),
                                             p(&html.sentence_end_finder()),
                                             p(&html.html_sentence_ender()),
                                             p(&html.no_translate_folder()),
                                             p(&html.no_translate_marker()),
                                             p(&html.tokenizer()),
                                             p(&html.ref_substituter()),
                                             p(&html.html_tokenizer()),
                                             p(&html.source_producer())};
  EXPECT_EQ(ChainOf(html, html.terminal_consumer()), expected);

  SGMLTSEJBTranslator sgml(source.get(), sink.get(), nullptr, {});
  sgml.Run();
  const auto chain = ChainOf(sgml, sgml.terminal_consumer());
  // Equal length shows that the SGML tokenizer takes the place of the HTML one instead of joining
  // it, and guards the index below: of sixteen entries, index 14 is the stage next to the source.
  ASSERT_EQ(chain.size(), expected.size());
  EXPECT_EQ(chain[chain.size() - 2], p(&sgml.sgml_tokenizer()));
  EXPECT_EQ(sgml.html_tokenizer().GetProducer(), nullptr);  // built, never pulled
}

TEST(HTMLTranslator, PassThroughRoundTripKeepsTheMarkup) {
  const char* pages[] = {
      "<html><body><p>Hello <a href=\"u\">world</a>. Bye.</p></body></html>",
      "<p>Click <a href=u>here</a>.</p><p>Second paragraph.</p>",
      "<ul><li>One</li><li>Two <img src=x.png> three</li></ul>",
      "<table><tr><td>a</td><td>b</td></tr></table>",
      "<p>Text<br>more text</p>",
      "<pre>a &lt;b&gt; c</pre><p>after</p>",
      "<HTML><HEAD><TITLE>Two frames</TITLE></HEAD><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"a.html\">\n"
      "<FRAME SRC=\"b.html\"></FRAMESET></HTML>",
      "<P>Read the <SPAN>manual</SPAN> first.</P>",
      "<p>A &copy; B <!-- c --> C &mdash; D.</p><p>E</p>",
      "<html><head><title>T<body><p>x</p></body></html>",
  };
  // Paired with `pages` by index, and the loop is bounded by `pages` alone, so a new page needs
  // its expectation at the same place.
  const char* expected[] = {
      "<html><body><p>Hello <a href=\"u\">world</a>. Bye.</p></body></html>",
      "<p>Click <a href=u>here</a>.</p><p>Second paragraph.</p>",
      "<ul><li>One</li><li>Two <img src=x.png> three</li></ul>",
      "<table><tr><td>a</td><td>b</td></tr></table>",
      "<p>Text<br>more text</p>",
      "<pre>a &lt;b&gt; c</pre><p>after</p>",
      "<HTML><HEAD><TITLE>Two frames</TITLE></HEAD><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"a.html\">\n"
      "<FRAME SRC=\"b.html\"></FRAMESET></HTML>",
      "<P>Read the <SPAN>manual</SPAN> first.</P>",
      "<p>A &copy; B <!-- c --> C &mdash; D.</p><p>E</p>",
      "<html><head><title>T</Title></Head><body><p>x</p></body></html>",  // an unclosed title is closed
  };
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    EXPECT_EQ(Translate(pages[i]), expected[i]) << pages[i];
  }
}

// Exceptions to the round trip: the b tags and the charset meta go, while the words between the
// tags and their blanks stay.
TEST(HTMLTranslator, InlineStylingAndCharsetMetaAreNotKept) {
  EXPECT_EQ(Translate("<p>A <b>bold</b> word.</p>"), "<p>A bold word.</p>");
  EXPECT_EQ(Translate("<head><meta charset=utf-8><title>T</title></head>"), "<head><title>T</title></head>");
}

std::string ReadPage(const std::string& name) {
  // Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty string
  // and no error, hence the emptiness check in the test that loops over the pages.
  std::ifstream in(std::string(QUOREL_PAGES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every link, image and form element of the source, as written there.
std::vector<std::string> KeptTags(const std::string& page) {
  // The \b keeps `<a` from matching `<abbr`, and closing tags do not match because of their slash.
  static const std::regex tag("<(a|img|form|input|select|option|frame|iframe)\\b[^>]*>", std::regex::icase);
  std::vector<std::string> tags;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
    tags.push_back(it->str());
  }
  return tags;
}

TEST(HTMLTranslator, RealWorldPagesKeepEveryLinkImageAndForm) {
  for (const char* name :
       {"news.html", "product.html", "docs.html", "frames.html", "nested_lists.html", "malformed.html"}) {
    const std::string page = ReadPage(name);
    ASSERT_FALSE(page.empty()) << name;
    const std::string out = Translate(page);
    std::size_t from = 0;
    for (const std::string& tag : KeptTags(page)) {
      // Searching from the end of the previous hit makes two equal tags need two copies in the
      // output. A missing tag leaves `from` alone, so the tags after it are still looked for.
      const std::size_t at = out.find(tag, from);
      EXPECT_NE(at, std::string::npos) << name << ": " << tag;
      if (at != std::string::npos) from = at + tag.size();  // and in their order
    }
    // Closing tags of the links follow them.
    std::size_t links = 0, ends = 0;
    // Stepping `at` by one moves it off the hit, or the search would find the same place again
    // without end.
    for (std::size_t at = 0; (at = out.find("<a ", at)) != std::string::npos; ++at) ++links;
    for (std::size_t at = 0; (at = out.find("</a>", at)) != std::string::npos; ++at) ++ends;
    // One more opening than closing tag is allowed, so a single unclosed link passes: 5 links need
    // at least 4 ends.
    EXPECT_LE(links, ends + 1) << name;
  }
}

TEST(HTMLTranslator, EscapedCodeNeverBecomesMarkup) {
  const std::string out = Translate(ReadPage("docs.html"));
  EXPECT_EQ(out.find("<script>"), std::string::npos);
  // Without this check the one above would also pass if the escaped code were lost altogether.
  EXPECT_NE(out.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(out.find("&amp;&amp; errno"), std::string::npos);
  // The page after the unclosed pre is translated again (it reaches the output as text, not as
  // part of a folded run).
  EXPECT_NE(out.find("This paragraph is translated again."), std::string::npos);
}

}  // namespace
}  // namespace ej
