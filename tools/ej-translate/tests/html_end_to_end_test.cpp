// Marked-up pages through the whole engine in this process: the HTML chain with the real
// sentence translator, whose words are reordered and linked to their English sources, so the
// annotator has to put every source element back around the Japanese words that came from it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tools/ej-translate/in_process_translation.h"

namespace ej {
namespace {

// The tags and references of a page, as written, in order.
std::vector<std::string> Markup(const std::string& page) {
  static const std::regex markup("<[^>]*>|&[#A-Za-z0-9]+;");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), markup); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += p;
  return s;
}

// The text between the tags.
std::string TextOf(const std::string& page) {
  static const std::regex tag("<[^>]*>");
  return std::regex_replace(page, tag, "");
}

bool HasJapanese(const std::string& s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0xE3) return true;  // lead bytes of kana and kanji
  }
  return false;
}

class MarkupEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new InProcessTranslation(QUOREL_SYSTEM_DICTIONARY); }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  static std::string Html(const std::string& page) {
    std::string out = engine_->Translate(TranslatorKind::kHtml, page);
    std::string plain;
    for (const char c : out) {
      if (c != '\r') plain += c;
    }
    return plain;
  }
  static InProcessTranslation* engine_;
};
InProcessTranslation* MarkupEndToEnd::engine_ = nullptr;

// Pages whose every element encloses whole runs of words: each tag and reference of the source
// comes back exactly once, in its order, and the text is translated.
TEST_F(MarkupEndToEnd, EveryTagOfThePageComesBackInOrder) {
  const char* pages[] = {
      "<HTML><HEAD><TITLE>Two frames</TITLE></HEAD><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"a.html\">\n"
      "<FRAME SRC=\"b.html\"></FRAMESET></HTML>",
      "<P>Read the <SPAN>manual</SPAN> first.</P>",
      "<P>Read the manual first &copy; 2001.</P><P>He reads comics.</P>",
      "<P>He reads comics &mdash; every day.</P>",
      "<P>He reads <!-- a note --> comics.</P><P>She drinks tea.</P>",
      "<P>I drink <A HREF=\"tea.html\">green tea</A>.</P>",
      "<UL><LI>The children eat rice.</LI><LI>The tea is hot.</LI></UL>",
      "<P>The dog runs.<BR></P><P>The cat sleeps.</P>",
      "<P>  The tea is hot.</P>",
      "<HTML><HEAD><TITLE>A test</TITLE></HEAD><BODY><H1>The tea is hot.</H1>\n"
      "<P>My brother reads books.</P></BODY></HTML>",
  };
  for (const char* page : pages) {
    const std::string out = Html(page);
    EXPECT_EQ(Joined(Markup(out)), Joined(Markup(page))) << page << "\n gives " << out;
    EXPECT_TRUE(HasJapanese(TextOf(out))) << page << "\n gives " << out;
  }
}

TEST_F(MarkupEndToEnd, ALinkStaysAroundTheWordsItHeld) {
  // The span and the link hold the object, which Japanese puts before the verb.
  const std::string span = Html("<P>Read the <SPAN>manual</SPAN> first.</P>");
  const std::smatch inSpan = [&] {
    std::smatch m;
    std::regex_search(span, m, std::regex("<SPAN>([^<]*)</SPAN>"));
    return m;
  }();
  ASSERT_FALSE(inSpan.empty()) << span;
  EXPECT_TRUE(HasJapanese(inSpan[1].str())) << span;
  EXPECT_EQ(span.find("<P>"), 0u) << span;
  EXPECT_EQ(span.rfind("</P>"), span.size() - 4) << span;
}

TEST_F(MarkupEndToEnd, AWordOrderThatSplitsALinkWrapsEveryRun) {
  // "I drink" are apart in Japanese (私は…飲む) with the object between them: each run of the
  // link's words is written inside the link.
  const std::string out = Html("<P><A HREF=\"u\">I drink</A> green tea.</P>");
  const std::regex run("<A HREF=\"u\">([^<]+)</A>");
  std::size_t runs = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), run); it != std::sregex_iterator(); ++it) {
    ++runs;
    EXPECT_TRUE(HasJapanese((*it)[1].str())) << out;
  }
  EXPECT_GE(runs, 1u) << out;
  // Outside the link stands only what came from outside it.
  EXPECT_EQ(std::regex_replace(out, run, "").find("A HREF"), std::string::npos) << out;
  EXPECT_EQ(out.find("<P>"), 0u) << out;
  EXPECT_EQ(out.rfind("</P>"), out.size() - 4) << out;
}

TEST_F(MarkupEndToEnd, AnUnclosedTitleIsClosed) {
  const std::string out = Html("<HTML><HEAD><TITLE>A test<BODY><P>The tea is hot.</P></BODY></HTML>");
  const std::size_t title = out.find("<TITLE>");
  const std::size_t end = out.find("</Title>");
  ASSERT_NE(title, std::string::npos) << out;
  ASSERT_NE(end, std::string::npos) << out;
  EXPECT_LT(end, out.find("<BODY>")) << out;
}

TEST_F(MarkupEndToEnd, BlanksStayOnTheirSideOfAnEmptyElement) {
  const std::string out = Html("<P>Hello <IMG SRC=\"a.gif\"> world.</P>");
  EXPECT_EQ(out.find("  "), std::string::npos) << out;
  EXPECT_NE(out.find("<IMG SRC=\"a.gif\">"), std::string::npos) << out;
}

TEST_F(MarkupEndToEnd, SgmlTextDoesNotRunAcrossTags) {
  const std::string out = engine_->Translate(
      TranslatorKind::kSgml, "<doc><title>A small test</title><para>The dog runs.</para></doc>");
  EXPECT_EQ(out.find("testThe"), std::string::npos) << out;
  // No SGML tag ends a sentence, so the words of both elements may mix; every tag is kept.
  for (const char* tag : {"<doc>", "<title>", "</title>", "<para>", "</para>", "</doc>"})
    EXPECT_NE(out.find(tag), std::string::npos) << tag << " in " << out;
}

}  // namespace
}  // namespace ej
