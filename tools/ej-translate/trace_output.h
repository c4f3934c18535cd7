// The sentence translator with a trace: for every sentence it generates, the best parse tree
// and the transfer tree after all passes go to a stream, for whoever grows the grammar and rules.
#pragma once

#include <cstdio>

#include "engine/transfer/translator/eto_j_translator.h"

namespace ej {

class TracingEtoJTranslator : public EtoJTranslator {
 public:
  explicit TracingEtoJTranslator(std::FILE* out) : out_(out) {}

  void GenerateTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                           SentenceContext* context, const std::vector<Token>& sentence) override;

 private:
  std::FILE* out_;
};

}  // namespace ej
