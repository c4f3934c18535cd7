/*
 * Sorts token kinds into sets by number, so the ranges hold only while the kinds keep their
 * numeric order; renumbering them would silently change where a passage or a body begins.
 */
#include "webproxy/chain/proxy_token_kinds.h"

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace webgate {

namespace tk = ej::tk;

bool IsTextKind(int kind) {
  // The gaps at 26 and 31 are deliberate edges of the ranges: those two numbers do not count as
  // text here.
  return kind == tk::Byte || (kind >= 4 && kind <= 25) || (kind >= 27 && kind <= 30) ||
         (kind >= 32 && kind <= 34) || kind == tk::DBCSWord;
}

bool MayStandBeforeBody(int kind) {
  // Plain text passes as well, so a caller that waits for the first kind refused here does not
  // take loose text for the start of the body, nor a P tag.
  if (!ej::IsHTMLTagKind(kind)) return true;
  if ((kind >= 249 && kind <= 254) || kind == tk::HTMLCERUnknown) return true;
  switch (kind) {
    case tk::HTMLComment:
    case tk::HTMLDocType:
    case tk::HTMLHTML:
    case tk::HTMLHead:
    case tk::HTMLEndHead:
    case tk::HTMLTitle:
    case tk::HTMLEndTitle:
    case tk::HTMLIsIndex:
    case tk::HTMLBase:
    case tk::HTMLStyle:
    case tk::HTMLEndStyle:
    case tk::HTMLScript:
    case tk::HTMLEndScript:
    case tk::HTMLMeta:
    case tk::HTMLLink:
    case tk::HTMLP:
    case tk::HTMLEndP:
    case tk::HTMLNextID:
    case tk::HTMLEndNextID:
    case tk::HTMLFrame:
    case tk::HTMLEndFrame:
    case tk::HTMLFrameSet:
    case tk::HTMLEndFrameSet:
    case tk::HTMLNoFrames:
    case tk::HTMLEndNoFrames:
    case tk::HTMLIFrame:
    case tk::HTMLEndIFrame:
      return true;
    default:
      return false;
  }
}

bool IsPassageBreakKind(int kind) {
  return kind == tk::NoTranslate || (kind >= 74 && kind <= 79) || (kind >= 88 && kind <= 143) ||
         kind == tk::HTMLBR || kind == 190 || kind == 191 || (kind >= 193 && kind <= 220) ||
         kind == tk::HTMLIFrame || kind == tk::HTMLEndIFrame;
}

}  // namespace webgate
