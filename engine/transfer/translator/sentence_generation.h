// The Japanese of an analysed sentence: the transfer tree of its best analysis with every tree
// pass run, its text and its word records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/transfer/translator/generation_record.h"
#include "engine/transfer/tree/parse_node_pool.h"
#include "engine/transfer/tree/transfer_sentence.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

struct GeneratedSentence {
  std::string text;  // code page 932
  std::vector<WordInfo> records;
};

/// Gives the transfer the analysis of the current sentence (its best tree); null when it has none.
using TransferChartMaker = std::function<std::unique_ptr<TransferChart>(SentenceContext& context)>;
void SetTransferChartMaker(TransferChartMaker maker);

/// The tree of the chart's analysis with the passes run: after a quick pass only the glom text
/// pass and the tree rules, otherwise flattening, grammar templates, the structure pass, the
/// conversion codes in both modes and the final rules. Null when the chart has no analysis.
ParseNode* BuildTransferTree(TransferChart& chart, bool quickPassTaken,
                             ParseNodePool& pool = ProcessParseNodePool());

/// Generates the context's sentence (made current) from the generation record's tree, building
/// it when there is none yet, and answers a pending word request (once). The tree is freed when the
/// sentence keeps no alternatives. Throws when the sentence has no analysis to transfer.
GeneratedSentence GenerateSentence(SentenceContext& context);

/// The record's word request answered from the tree: the first node (depth first) built from an
/// edge whose source range is the requested one.
void SearchWordRequest(GenerationRecord& record, const ParseNode* tree, const TransferSentence& sentence);

/// Frees the record's tree and clears it.
void ClearGenerationRecord(GenerationRecord& record, ParseNodePool& pool = ProcessParseNodePool());
/// Frees the record's tree only: a pending word request and its answer stay.
void ReleaseGenerationTree(GenerationRecord& record, ParseNodePool& pool = ProcessParseNodePool());

}  // namespace ej
