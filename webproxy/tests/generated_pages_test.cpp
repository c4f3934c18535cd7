// The pages the proxy writes itself, byte for byte, and the escaping of request text in them.
#include "webproxy/http/generated_pages.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace webgate {
namespace {

using platform::text::Utf8ToCp932;

// Opening shared by the expected pages of ToolBarPageForEachCurrentMode. It is UTF-8 here and is
// converted to CP932 together with the buttons and the tail, so one changed byte or line break
// fails the comparison. Enabled calls OpenURLInOpenerWindow by name, so the two must change
// together.
const char* const kHead =
    "<HTML>\n<HEAD>\n<TITLE> ホームページ翻訳 </TITLE>\n</HEAD>\n\n<BODY>\n"
    "<SCRIPT LANGUAGE=\"JavaScript\">\n<!-- hide script from old browsers\n\n"
    "function OpenURLInOpenerWindow(newURL) {\n\ttop.opener.location.href = newURL;\n}\n\n"
    "// end hiding of script -->\n</SCRIPT>\n<NOSCRIPT>\n"
    "「Velza98！ ホームページ翻訳」 はJavaScriptのサポートが必須です。\n"
    "あなたがお使いのブラウザがJavaScriptをサポートしているか、\n"
    "もしくはJavaScriptが使用可能な状態であるかを確認してください。\n</NOSCRIPT>\n\n<A name=\"top\">\n";

std::string Enabled(const char* prefix, const char* url, const char* label, const char* image) {
  return std::string("<A href=\"#top\" onClick=\"OpenURLInOpenerWindow('http://") + prefix + url +
         "')\"><IMG src=\"http://prxy--" + image + "\" alt= \"" + label + "\"></A>\n";
}
// No link and no newline: the next button follows on the same line.
std::string Disabled(const char* label, const char* image) {
  return std::string("<IMG src=\"http://prxy--") + image + "\" alt= \"" + label + "\">";
}

TEST(GeneratedPages, ToolBarPageForEachCurrentMode) {
  const char* url = "www.example.com:8080/dir/page.html?a=1";
  // The links carry the prefix as a host label, which a browser sends.
  const std::string original = Enabled("e--", url, "原文", "kShowOriginal.gif");
  const std::string japanese = Enabled("e2j--", url, "和文", "kTranslatePage.gif");
  const std::string both = Enabled("ej--", url, "英和文", "kTranslateEandJPage.gif");
  const std::string hna = Enabled("XLatePageHNA--", url, "ヘッダ＆リンク", "kTranslateHNA.gif");
  const std::string tail = "</BODY>\n</HTML>\n";
  // Each case pairs a request prefix, written with bars, with the buttons in page order. The
  // current mode's button is the disabled one: "e2j|" disables 和文, while both a bare "tscmd|" and
  // "e|" disable 原文. DictLookup has no button of its own, so all four stay enabled.
  struct Case {
    const char* prefix;
    std::string buttons;
  } cases[] = {
      {"tscmd|e2j|", original + Disabled("和文", "kTranslatePageDisabled.gif") + both + hna},
      {"tscmd|", Disabled("原文", "kShowOriginalDisabled.gif") + japanese + both + hna},
      {"tscmd|e|", Disabled("原文", "kShowOriginalDisabled.gif") + japanese + both + hna},
      {"tscmd|XLatePageHNA|",
       original + japanese + both + Disabled("ヘッダ＆リンク", "kTranslateHNADisabled.gif")},
      {"tscmd|DictLookup|", original + japanese + both + hna},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildToolBarPage(url, c.prefix), Utf8ToCp932(kHead + c.buttons + tail)) << c.prefix;
}

// The expected bytes are spelled out, so this test does not rest on Utf8ToCp932 as the whole-page
// comparison does.
TEST(GeneratedPages, JapaneseTextsAreShiftJis) {
  std::string page = BuildToolBarPage("h/", "tscmd|");
  // ホームページ翻訳, 「Velza98！, ヘッダ＆リンク
  EXPECT_NE(page.find("\x83\x7A\x81\x5B\x83\x80\x83\x79\x81\x5B\x83\x57\x96\x7C\x96\xF3"), std::string::npos);
  EXPECT_NE(page.find("\x81\x75Velza98\x81\x49"), std::string::npos);
  EXPECT_NE(page.find("\x83\x77\x83\x62\x83\x5F\x81\x95\x83\x8A\x83\x93\x83\x4E"), std::string::npos);
}

TEST(GeneratedPages, HostileRequestTextCannotLeaveTheScriptString) {
  const std::string page = BuildToolBarPage("h/x');alert(1);('\"><script>&\\ \x01\x83\x41", "tscmd|");
  // The quote that would close the script string leaves as %27, so this sequence cannot appear,
  // although the parenthesis and semicolon stay unescaped.
  EXPECT_EQ(page.find("');alert"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(
      page.find(
          "OpenURLInOpenerWindow('http://e2j--h/x%27);alert(1);(%27%22%3E%3Cscript%3E&amp;%5C%20%01%83A')"),
      std::string::npos);
  // Percent signs and bars pass unchanged, so %20 does not become %2520. The ampersand turns into
  // an entity because the URL stands inside an HTML attribute.
  EXPECT_EQ(EscapeURLForScriptAttribute("http://h:80/a-b_c.d~e?f=g&h#i|%20"),
            "http://h:80/a-b_c.d~e?f=g&amp;h#i|%20");
  EXPECT_EQ(EscapeHTML("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
}

TEST(GeneratedPages, EngineMissingPageIsTheSameForEveryURL) {
  const std::string expected = Utf8ToCp932(
      "<HTML>\n<HEAD>\n<TITLE> 「Velza98！ ホームページ翻訳」 </TITLE>\n</HEAD>\n\n<BODY>\n"
      "Cannot locate the translation engine. Click here to open the proxy server control panel: "
      "</BODY>\n</HTML>\n");
  EXPECT_EQ(BuildEngineMissingPage("www.example.com/", "tscmd|e2j|"), expected);
  // Neither the URL nor the prefix reaches this page, so markup in them changes nothing.
  EXPECT_EQ(BuildEngineMissingPage("other/<script>", ""), expected);
}

TEST(GeneratedPages, ErrorReplyIsValidHTTP) {
  std::string reply = BuildErrorReply(502, "Bad Gateway", "No way to h.");
  ASSERT_TRUE(reply.starts_with("HTTP/1.0 502 Bad Gateway\r\nContent-Type: text/html\r\nContent-Length: "));
  // Skips the four bytes of the blank line, leaving the index of the first body byte.
  size_t body = reply.find("\r\n\r\n") + 4;
  // 16 is the length of "Content-Length: "; stoul then stops at the carriage return.
  size_t length = std::stoul(reply.substr(reply.find("Content-Length: ") + 16));
  EXPECT_EQ(reply.size() - body, length);
  EXPECT_NE(reply.find("<P>No way to h.</P>"), std::string::npos);
}

}  // namespace
}  // namespace webgate
