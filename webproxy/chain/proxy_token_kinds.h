// The kind sets the proxy's page stages decide by, beside the document pipeline's own
// (engine/pipeline/html/html_tag_classes.h).
#pragma once

namespace webgate {

// Text that a reader sees: Byte, the kinds 4 to 25, 27 to 30, 32 to 34, and DBCSWord.
bool IsTextKind(int kind);
// What may come before a page's body: everything that is no tag, the character references, and
// the tags of a page's head part (comment, document type, HTML, HEAD, TITLE, ISINDEX, BASE,
// STYLE, SCRIPT, META, LINK, P, NEXTID, the frame tags and their end tags).
bool MayStandBeforeBody(int kind);
// The tags at which the English-and-Japanese page ends a passage: NoTranslate, HTML to the end
// of TITLE, BODY to the end of TD, BR, ABSTRACT, COL to WBR, IFRAME.
bool IsPassageBreakKind(int kind);

}  // namespace webgate
