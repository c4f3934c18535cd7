/*
 * Replaces the characters HTML reserves by references, in whole strings or token by token.
 * EscapeTextToken takes single-byte tokens straight to HTMLEscapeOf and the stored text of non-tag
 * tokens through EscapeHTMLText, writing to the store only when something changed.
 */
#include "engine/pipeline/html/html_escaping.h"

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

std::string_view HTMLEscapeOf(unsigned char b) {
  switch (b) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return {};
  }
}

bool EscapeHTMLText(std::string_view text, std::string& out) {
  bool changed = false;
  out.clear();
  out.reserve(text.size());
  for (char c : text) {
    const std::string_view escape = HTMLEscapeOf(static_cast<unsigned char>(c));
    if (escape.empty()) {
      out += c;
    } else {
      out += escape;
      changed = true;
    }
  }
  return changed;
}

Token EscapeTextToken(Token t, TokenFactory& factory, TokenTextStore& store) {
  if (IsSingleByteToken(t)) {
    const std::string_view escape = HTMLEscapeOf(ByteOf(t));
    if (escape.empty()) return t;
    const Token word = factory.NewToken(tk::Word);
    store.SetText(word, escape);
    return word;
  }
  if (IsHTMLTagKind(TokenKindOf(t))) return t;
  const auto text = store.TextOf(t);
  std::string escaped;
  // The token stays the same and only its stored text is replaced. Run this once per token: a
  // second pass would turn &lt; into &amp;lt;.
  if (text && EscapeHTMLText(*text, escaped)) store.SetText(t, escaped);
  return t;
}

}  // namespace ej
