// The fixed classification of the HTML kinds that every HTML stage decides by: start, end and
// empty tags, which end tag closes which start tag (by kind, or by name for unrecognised tags),
// which tags break a sentence, which elements are kept untranslated, and the nesting rule that
// says when a tag cannot stand inside an open element, so that the element counts as closed.
#pragma once

#include <string_view>

#include "engine/pipeline/tokens/token.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

bool IsHTMLTagKind(int kind);        // 69-254
bool IsHTMLStartTagKind(int kind);   // 79 kinds
bool IsHTMLEndTagKind(int kind);     // 81 kinds
bool IsHTMLEmptyTagKind(int kind);   // 26 kinds: neither open nor close an element
bool IsHTMLReferenceKind(int kind);  // 71, 249-254
bool IsHTMLUnknownKind(int kind);
bool IsHTMLEndUnknownKind(int kind);
bool IsHTMLCERUnknownKind(int kind);
bool IsFontStyleTagKind(int kind);
/// A sentence cannot run across a token of this kind.
bool IsSentenceBreakKind(int kind);
bool IsNoTranslateKind(int kind);
/// Start tags of elements whose content is not translated: pre, code, listing, plaintext, xmp.
bool IsNoTranslateElementKind(int kind);
bool MayAppearInHead(int kind);

/// The end kind of a paired start kind (start + 1); false otherwise, `end` untouched.
bool HTMLEndTagKindOf(int start, int& end);
/// The start kind of a paired end kind, and of the end kinds of style and script; false
/// otherwise, `start` untouched.
bool HTMLStartTagKindOf(int end, int& start);

/// Whether end token `e` closes the element that start token `s` opened.
bool IsMatchingEndTag(Token s, Token e, const TokenTextStore* store);
/// The by-name match of an unrecognised end tag to an unrecognised start tag.
bool IsMatchingUnknownEndTag(Token s, Token e, const TokenTextStore* store);
/// Whether two tag texts carry the same tag name (ASCII case ignored).
bool UnknownTagNamesMatch(std::string_view a, std::string_view b);

/// Whether a tag of kind `child` may stand inside an open element of kind `element`.
bool HTMLTagMayContain(int element, int child);
inline bool HTMLElementMayNotContain(int element, int child) { return !HTMLTagMayContain(element, child); }

}  // namespace ej
