// The LexResolver over the engine's own tables: grammar symbols, target symbols and semantic
// frames. Japanese texts under an inflecting form tag are coded by the engine's form rules
// (dictc/japanese_coding.h); texts already coded are stored as written.
#pragma once

#include "dictc/lex_parser.h"

namespace dictc {

class EngineLexResolver : public LexResolver {
 public:
  std::optional<int> PosCode(std::string_view symbol) const override;
  std::optional<int> InflectionCode(std::string_view tag) const override;
  std::optional<std::string> CodeParaphrase(const std::string& text, std::string_view tag,
                                            std::string& error) const override;
  std::optional<SemanticSlotBytes> ParseFrame(std::string_view frame, std::string& error) const override;
  bool IsGrammaticalFormPos(int pos_code) const override;
};

// Parses a lexicon text and writes it, ordering headwords as every dictionary does. The
// diagnostics of both steps come back in `errors`.
WriteResult CompileLexicon(std::string_view utf8_text, const LexResolver& resolver);

}  // namespace dictc
