// The stages behind the engine: the sink with its output thread, the English-and-Japanese
// formatter, and the headers-and-anchors chain with a translator standing in for the engine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/pipeline/html/html_tokenizer.h"
#include "webproxy/chain/hand_a_chain.h"
#include "webproxy/chain/proxy_sink.h"
#include "webproxy/chain/show_both_formatter.h"
#include "webproxy/chain/socket_terminal_consumer.h"
#include "webproxy/tests/chain_testing.h"

namespace webgate {
namespace {

using testing::BytesProducer;
using testing::LockedStringWriter;
using Clock = std::chrono::steady_clock;

// Sends what it is given on to a writer the test keeps.
class Forwarder final : public AbstractBufferedWriteSocketWrapper {
 public:
  explicit Forwarder(LockedStringWriter& to) : to_(to) {}
  ~Forwarder() override { FlushQuietly(); }

 protected:
  void RawWrite(const char* bytes, size_t count) override {
    to_.Write(bytes, count);
    to_.Flush();
  }

 private:
  LockedStringWriter& to_;
};

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5'000) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

TEST(ProxySink, ThePageLeavesWhileTheEngineStillWrites) {
  LockedStringWriter browser;
  ProxySinkWithFilterChain sink;
  sink.SetBaseURL("server/page.html");
  // Written before the output is known: waits in the buffer.
  EXPECT_TRUE(
      sink.WriteCharacters("<HTML><BODY><P>First paragraph, long enough to fill a piece of output: "
                           "the sink sends whenever it holds 128 bytes.</P>"));
  sink.SetOutput(std::make_unique<Forwarder>(browser));
  ASSERT_TRUE(WaitFor([&] { return browser.Sent().find("First paragraph") != std::string::npos; }));
  EXPECT_NE(browser.Sent().find("<BASE href=\"http://server/page.html\">"), std::string::npos);
  EXPECT_TRUE(sink.WriteCharacters("<P>Second</P></BODY></HTML>"));
  sink.NoMore();
  sink.WaitUntilDone();
  EXPECT_TRUE(browser.Sent().ends_with("<P>Second</P></BODY></HTML>"));
  EXPECT_GE(browser.Sends(), 2);
}

TEST(ProxySink, MessagesFollowThePageBehindTheClosingTags) {
  EXPECT_EQ(kClosingTagList.size(), 131u);
  {
    LockedStringWriter browser;
    ProxySinkWithFilterChain sink;
    sink.SetOutput(std::make_unique<Forwarder>(browser));
    sink.WriteCharacters("<P>page</P>");
    sink.ShowErrors("X");
    sink.NoMore();
    sink.WaitUntilDone();
    EXPECT_EQ(browser.Sent(), "<P>page</P>" + std::string(kClosingTagList) + "X");
  }
  {
    // Nothing written, no messages: nothing at all.
    LockedStringWriter browser;
    ProxySinkWithFilterChain sink;
    sink.SetOutput(std::make_unique<Forwarder>(browser));
    sink.NoMore();
    sink.WaitUntilDone();
    EXPECT_EQ(browser.Sent(), "");
  }
  // No output ever given: WaitUntilDone returns at once.
  ProxySinkWithFilterChain idle;
  auto begun = Clock::now();
  idle.WaitUntilDone();
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(100));
}

TEST(ProxySink, ABrowserThatHasGoneEndsTheOutputAndTellsTheEngine) {
  LockedStringWriter browser;
  ProxySinkWithFilterChain sink;
  sink.SetOutput(std::make_unique<Forwarder>(browser));
  browser.Break();
  sink.WriteCharacters(std::string(1000, 'x'));
  ASSERT_TRUE(WaitFor([&] { return sink.OutputFailed(); }));
  EXPECT_FALSE(sink.WriteCharacters("more"));
  sink.NoMore();
  sink.WaitUntilDone();
}

TEST(SocketTerminalConsumer, WritesBytesAndStoredTextsOnly) {
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer bytes("a");
  bytes.SetTokenFactory(&factory);
  struct Mixed : ej::Producer {
    ej::Producer* bytes;
    ej::TokenTextStore* store;
    int step = 0;
    ej::Token NextToken() override {
      switch (step++) {
        case 0:
          return bytes->NextToken();
        case 1: {
          ej::Token t = factory()->NewToken(ej::tk::HTMLBR);
          store->SetText(t, "<BR>");
          return t;
        }
        case 2:
          return factory()->NewToken(ej::tk::TokenBreak);  // no text: nothing written
        default:
          return factory()->NewToken(ej::tk::EndOfText);
      }
    }
  } mixed;
  mixed.bytes = &bytes;
  mixed.store = &store;
  mixed.SetTokenFactory(&factory);
  auto* writer = new StringWriter;
  {
    SocketTerminalConsumer consumer(&mixed, writer, false, &store);
    while (consumer.Step()) {
    }
    writer->Flush();
    EXPECT_EQ(writer->Sent(), "a<BR>");
  }
  delete writer;
}

// The English-and-Japanese page of `english`, whose translation is `translated`.
std::string ShowBoth(const std::string& english, const std::string& translated) {
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer bytes(translated);
  bytes.SetTokenFactory(&factory);
  ej::HTMLTokenizer tokenizer(&bytes, &factory, &store);
  ProxyShowBothFormatter formatter(&store);
  formatter.SetProducer(&tokenizer);
  formatter.SetTokenFactory(&factory);
  bool given = false;
  formatter.SetSource([&](std::string& text) {
    if (given) return false;
    given = true;
    text = english;
    return true;
  });
  return testing::Render(formatter, store);
}

TEST(ShowBothFormatter, EachPassageThenItsTranslation) {
  const std::string jp = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x42";  // こんにちは。
  const std::string font = "<FONT COLOR=\"#803030\">";
  struct Case {
    std::string english, translated, expected;
  } cases[] = {
      {"<BODY><P>Hello.</P>", "<BODY><P>" + jp + "</P>", "<BODY><P>Hello.<BR>" + font + jp + "</FONT></P>"},
      // Before the body: no line break, no colour.
      {"<TITLE>Hi</TITLE>", "<TITLE>" + jp + "</TITLE>", "<TITLE>Hi" + jp + "</TITLE>"},
      // Inside SELECT the colour but no line break; after it line breaks again.
      {"<BODY><SELECT><OPTION>One</SELECT><P>Two</P>",
       "<BODY><SELECT><OPTION>" + jp + "</SELECT><P>" + jp + "</P>",
       "<BODY><SELECT><OPTION>One" + font + jp + "</FONT></SELECT><P>Two<BR>" + font + jp + "</FONT></P>"},
      // White space alone is passed on as it is.
      {"<BODY><P> </P>", "<BODY><P> </P>", "<BODY><P>  </P>"},
      // The translation's inline markup goes; the English page's stays.
      {"<BODY><P>A <A HREF=\"x\">link</A>.</P>", "<BODY><P>" + jp + "<A HREF=\"x\">" + jp + "</A></P>",
       "<BODY><P>A <A HREF=\"x\">link</A>.<BR>" + font + jp + jp + "</FONT></P>"},
      // The English page's charset META, FONT, BASEFONT and STYLE tags do not appear.
      {"<HEAD><META CHARSET=\"x\"><STYLE>p{}</STYLE></HEAD><BODY><P><FONT SIZE=2>Hi</FONT></P>",
       "<HEAD></HEAD><BODY><P>" + jp + "</P>", "<HEAD></HEAD><BODY><P>Hi<BR>" + font + jp + "</FONT></P>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowBoth(c.english, c.translated), c.expected) << c.english;
}

TEST(ShowBothFormatter, EnglishReadAheadIsShownAtTheEnd) {
  // The English stream stops at a break the translation does not have; what it read ahead comes
  // out before the last translated passage, at the end. English never read is not shown.
  const std::string font = "<FONT COLOR=\"#803030\">";
  EXPECT_EQ(ShowBoth("<BODY><P>One<HR>Two", "<BODY><P>Uno<BR>Dos"),
            "<BODY><P><BR>" + font + "Uno</FONT><BR>One<BR>" + font + "Dos</FONT>");
  EXPECT_EQ(ShowBoth("<BODY><P>One<P>Two", "<BODY><P>Uno"), "<BODY><P><BR>" + font + "Uno</FONT>");
}

std::string HeadersAndAnchors(const std::string& page, int* calls = nullptr, bool fails = false) {
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer bytes(page);
  bytes.SetTokenFactory(&factory);
  HTMLHandAChain chain(&bytes, &factory, &store, [&](const std::string& text, std::string& out) {
    if (calls) ++*calls;
    if (fails) return false;
    out = "[" + text + "]";
    return true;
  });
  return testing::Render(chain, store);
}

TEST(HeadersAndAnchorsChain, TranslationsStandBehindTheirTexts) {
  const std::string font = "<FONT COLOR=\"#803030\">";
  const std::string base;  // no base URL set: nothing inserted
  struct Case {
    std::string page, expected;
  } cases[] = {
      {"<TITLE>Hello</TITLE>", "<TITLE>Hello [Hello]</TITLE> []"},
      {"<BODY><A HREF=\"n.html\">Next page</A>",
       "<BODY><A HREF=\"n.html\">Next page" + font + " [Next page]</FONT></A>" + font + " []</FONT>"},
      {"<BODY><A HREF=\"i\"><IMG SRC=\"i.gif\"></A>",
       "<BODY><A HREF=\"i\"><IMG SRC=\"i.gif\">" + font + " []</FONT></A>" + font + " []</FONT>"},
      {"<BODY><H1>Big <A HREF=x>news</A> today</H1>", "<BODY><H1>Big <A HREF=x>news</A> today" + font +
                                                          " [Big news today]</FONT></H1>" + font +
                                                          " []</FONT>"},
      // A tag that cannot stand inside the open element ends the region before it.
      {"<BODY><A HREF=x>Link<P>para",
       "<BODY><A HREF=x>Link" + font + " [Link]</FONT><P>para" + font + " []</FONT>"},
      // A charset META and the FONT, BASEFONT and STYLE tags go.
      {"<HEAD><META CHARSET=x><STYLE>p{}</STYLE></HEAD><BODY><FONT SIZE=3><BASEFONT SIZE=2>x</FONT>",
       "<HEAD></HEAD><BODY>x" + font + " []</FONT>"},
  };
  for (const Case& c : cases) EXPECT_EQ(HeadersAndAnchors(c.page), c.expected) << c.page;
  // A failed translation leaves the page as it was; the engine is asked once per region and once
  // at the end.
  int calls = 0;
  EXPECT_EQ(HeadersAndAnchors("<BODY><A HREF=x>a</A><A HREF=y>b</A>", &calls, true),
            "<BODY><A HREF=x>a</A><A HREF=y>b</A>");
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace webgate
