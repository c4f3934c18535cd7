/*
 * Writes a parse line and a transfer line to a stream around the base class's generation step. The
 * parse line goes out before that step, from the context's best tree, and the transfer line after
 * it, from the current generation record.
 */
#include "tools/ej-translate/trace_output.h"

#include <string>

#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/ranking/parse_tree_text.h"
#include "engine/transfer/translator/generation_record.h"
#include "engine/transfer/translator/sentence_generation.h"
#include "engine/transfer/tree/tree_notation.h"
#include "platform/text/cp932.h"

namespace ej {

void TracingEtoJTranslator::GenerateTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                                SentenceContext* context,
                                                const std::vector<Token>& sentence) {
  std::fprintf(out_, "parse: %s\n", ParseTreeText(*context, BestTree(*context)).c_str());
  // The generation frees its transfer tree at once when the sentence keeps no alternatives; keep
  // it for the dump, then free it as the generation would have.
  const bool noAlternatives = (context->flags & SentenceContext::kNoAlternatives) != 0;
  context->flags &= static_cast<std::uint16_t>(~SentenceContext::kNoAlternatives);
  try {
    EtoJTranslator::GenerateTranslation(out, words, context, sentence);
  } catch (...) {
    // The flag goes back before the rethrow, so the caller gets its context unchanged, and the
    // dash leaves one transfer line for each parse line.
    if (noAlternatives) context->flags |= SentenceContext::kNoAlternatives;
    std::fprintf(out_, "transfer: -\n");
    throw;
  }
  GenerationRecord& record = CurrentGenerationRecord();
  const std::string tree = record.tree ? PrintTreeNotation(record.tree) : std::string("-");
  // The tree notation is CP932 text; the stream gets UTF-8.
  std::fprintf(out_, "transfer: %s\n", platform::text::Cp932ToUtf8(tree).c_str());
  if (noAlternatives) {
    context->flags |= SentenceContext::kNoAlternatives;
    ClearGenerationRecord(record);
  }
}

}  // namespace ej
