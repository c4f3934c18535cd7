#include "webproxy/http/generated_pages.h"

#include "platform/text/cp932.h"
#include "webproxy/http/proxy_url.h"

namespace webgate {

namespace {

using platform::text::Utf8ToCp932;

constexpr std::string_view kCommandPrefix = "tscmd|";
// The pages write their links with the mode prefix as a host label ("e2j--host"), the form a
// current browser sends; it sends nothing for a '|' in a host.
constexpr const char* kImagePrefix = "prxy--";

std::string CurrentMode(std::string_view prefix) {
  if (prefix.starts_with(kCommandPrefix)) prefix.remove_prefix(kCommandPrefix.size());
  return std::string(prefix);
}

struct Button {
  const char* prefix;
  const char* label;  // UTF-8; the page carries it in Shift-JIS
  const char* image;
  const char* disabledImage;
};

constexpr Button kButtons[] = {
    {"e|", "原文", "kShowOriginal.gif", "kShowOriginalDisabled.gif"},
    {"e2j|", "和文", "kTranslatePage.gif", "kTranslatePageDisabled.gif"},
    {"ej|", "英和文", "kTranslateEandJPage.gif", "kTranslateEandJPageDisabled.gif"},
    {"XLatePageHNA|", "ヘッダ＆リンク", "kTranslateHNA.gif", "kTranslateHNADisabled.gif"},
};

const std::string& SuiteTitle() {
  static const std::string t = Utf8ToCp932("「Velza98！ ホームページ翻訳」");
  return t;
}

}  // namespace

std::string EscapeURLForScriptAttribute(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    bool keep =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string_view("-._~:/?#[]@!$()*+,;=%|").find(static_cast<char>(c)) != std::string_view::npos;
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else if (c == '&') {
      out.append("&amp;");
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string EscapeHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&#39;");
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string BuildToolBarPage(std::string_view url, std::string_view prefix) {
  const std::string mode = CurrentMode(prefix);
  const std::string safeURL = EscapeURLForScriptAttribute(url);
  std::string page;
  page += "<HTML>\n<HEAD>\n<TITLE> ";
  page += Utf8ToCp932("ホームページ翻訳");
  page += " </TITLE>\n</HEAD>\n\n";
  page += "<BODY>\n";
  page += "<SCRIPT LANGUAGE=\"JavaScript\">\n<!-- hide script from old browsers\n\n";
  page += "function OpenURLInOpenerWindow(newURL) {\n\ttop.opener.location.href = newURL;\n}\n\n";
  page += "// end hiding of script -->\n</SCRIPT>\n<NOSCRIPT>\n";
  page += SuiteTitle();
  page += Utf8ToCp932(
      " はJavaScriptのサポートが必須です。\nあなたがお使いのブラウザがJavaScriptをサポートしているか、\n"
      "もしくはJavaScriptが使用可能な状態であるかを確認してください。\n</NOSCRIPT>\n\n<A name=\"top\">\n");
  bool first = true;
  for (const Button& b : kButtons) {
    const bool disabled = mode == b.prefix || (first && mode.empty());
    first = false;
    const std::string label = Utf8ToCp932(b.label);
    if (disabled) {
      page += "<IMG src=\"http://";
      page += kImagePrefix;
      page += b.disabledImage;
      page += "\" alt= \"" + label + "\">";
      continue;
    }
    page += "<A href=\"#top\" onClick=\"OpenURLInOpenerWindow('http://";
    page += LabelForm(b.prefix);
    page += safeURL;
    page += "')\">";
    page += "<IMG src=\"http://";
    page += kImagePrefix;
    page += b.image;
    page += "\" alt= \"" + label + "\">";
    page += "</A>\n";
  }
  page += "</BODY>\n</HTML>\n";
  return page;
}

std::string BuildEngineMissingPage(std::string_view, std::string_view) {
  std::string page;
  page += "<HTML>\n<HEAD>\n<TITLE> ";
  page += SuiteTitle();
  page += " </TITLE>\n</HEAD>\n\n";
  page += "<BODY>\n";
  page += "Cannot locate the translation engine. Click here to open the proxy server control panel: ";
  page += "</BODY>\n</HTML>\n";
  return page;
}

std::string BuildErrorReply(int status, std::string_view reason, std::string_view message) {
  const std::string title = std::to_string(status) + " " + std::string(reason);
  std::string body = "<HTML>\n<HEAD>\n<TITLE>" + title + "</TITLE>\n</HEAD>\n<BODY>\n<H1>" +
                     std::string(reason) + "</H1>\n<P>" + std::string(message) + "</P>\n</BODY>\n</HTML>\n";
  return "HTTP/1.0 " + title +
         "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace webgate
