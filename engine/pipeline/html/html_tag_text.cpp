/*
 * Maps an HTML token kind to the text stored for a tag the page did not contain. HTMLTagText
 * handles its own kind range and passes the kinds outside it to HTMLUnknownTagText, whose false
 * result then becomes its own.
 */
#include "engine/pipeline/html/html_tag_text.h"

#include <string_view>

#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

bool HTMLUnknownTagText(int kind, std::string& text) {
  switch (kind) {
    case tk::HTMLUnknown:
      text = "<Unknown>";
      return true;
    case tk::HTMLEndUnknown:
      text = "</Unknown>";
      return true;
    case tk::HTMLCERUnknown:
      text = "&Unknown;";
      return true;
    default:
      return false;
  }
}

bool HTMLTagText(int kind, std::string& text) {
  // XMP and its end tag lie inside the range but have no text here, so they take the fallback,
  // which returns false and leaves text alone.
  if (kind < tk::HTMLComment || kind > tk::HTMLCERnumber || kind == tk::HTMLXMP || kind == tk::HTMLEndXMP) {
    return HTMLUnknownTagText(kind, text);
  }
  switch (kind) {
    case tk::HTMLComment:
      text = "<!-->";
      return true;
    case tk::HTMLDocType:
      text = "<!DocType>";
      return true;
    case tk::HTMLNoBR:
      text = "<NOBR>";
      return true;
    case tk::HTMLEndNoBR:
      text = "</NOBR>";
      return true;
    case tk::HTMLCERquot:
      text = "&quot;";
      return true;
    case tk::HTMLCERamp:
      text = "&amp;";
      return true;
    case tk::HTMLCERgt:
      text = "&gt;";
      return true;
    case tk::HTMLCERlt:
      text = "&lt;";
      return true;
    case tk::HTMLCERnbsp:
      text = "&nbsp;";
      return true;
    case tk::HTMLCERnumber:
      text = "&#20;";
      return true;
    default:
      break;
  }
  // The rest follow from the registered names: HTMLX gives <X>, HTMLEndX gives </X>.
  const std::string_view name = TokenKindName(kind);
  // This prefix must be tested first: "HTMLEnd" also starts with "HTML", so the other branch would
  // turn HTMLEndX into <EndX>.
  if (name.starts_with("HTMLEnd")) {
    text = "</" + std::string(name.substr(7)) + ">";
  } else {
    text = "<" + std::string(name.substr(4)) + ">";
  }
  return true;
}

}  // namespace ej
