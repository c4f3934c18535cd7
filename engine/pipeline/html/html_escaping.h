// The four characters HTML reserves in text (double quote, "&", "<", ">") and their references.
#pragma once

#include <string>
#include <string_view>

#include "engine/pipeline/tokens/token.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

/// The reference for a reserved byte; empty for any other byte.
std::string_view HTMLEscapeOf(unsigned char b);
/// `text` with each reserved character replaced by its reference; false when nothing changed.
bool EscapeHTMLText(std::string_view text, std::string& out);
/// The token as it may stand in a page's text: a single-byte token of a reserved character
/// becomes a new Word holding its reference; a token that is no tag has its stored text escaped;
/// any other token is returned unchanged.
Token EscapeTextToken(Token t, TokenFactory& factory, TokenTextStore& store);

}  // namespace ej
