/*
 * Turns an analysed sentence into Japanese text and word records. An installed maker supplies the
 * chart, a tree is built from it and reshaped by the passes, and the text is generated from that
 * tree. The tree lives in a process-wide record, so it can outlast one call and serve word
 * requests.
 */
#include "engine/transfer/translator/sentence_generation.h"

#include <mutex>
#include <stdexcept>

#include "engine/analysis/links/tree_word_links.h"
#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/conversion_codes.h"
#include "engine/transfer/rules/grammar_templates.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/structure_pass.h"
#include "engine/transfer/rules/tree_passes.h"
#include "engine/transfer/translator/transfer_resources.h"
#include "engine/transfer/tree/lexical_transfer.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

// A function-local static exists from its first use, so a maker can be set at any point of
// start-up.
TransferChartMaker& InstalledMaker() {
  static TransferChartMaker maker;
  return maker;
}

}  // namespace

GenerationRecord& CurrentGenerationRecord() {
  static GenerationRecord record;
  return record;
}

void SetTransferChartMaker(TransferChartMaker maker) { InstalledMaker() = std::move(maker); }

ParseNode* BuildTransferTree(TransferChart& chart, bool quickPassTaken, ParseNodePool& pool) {
  ParseNode* tree = BuildParseTree(chart, pool);
  if (tree == nullptr) return nullptr;
  try {
    if (quickPassTaken) {
      GlomTextPass(tree);
      // The rules get the address of the root and may replace it; the handler below frees whatever
      // root is current.
      RunTreeRules(&tree, BuiltInRuleTable(), true, pool);
    } else {
      const CompiledGrammarLines& lines = EnglishGrammarLines();
      FlattenInternalNodes(tree, pool);
      FillGrammarTemplates(tree, lines, pool);
      StructurePass(tree, &lines, pool);
      RunConversionCodes(tree, 0, lines, chart, pool);
      RunConversionCodes(tree, 1, lines, chart, pool);
      RunFinalRules(tree, BuiltInRuleTable(), pool);
    }
  } catch (...) {
    FreeParseTree(tree, pool);
    throw;
  }
  return tree;
}

void SearchWordRequest(GenerationRecord& record, const ParseNode* tree, const TransferSentence& sentence) {
  record.found = false;
  std::vector<const ParseNode*> pending;
  if (tree) pending.push_back(tree);
  // A parent is tested before its children, so of several nodes over the same span the outermost
  // one answers.
  while (!pending.empty()) {
    const ParseNode* node = pending.back();
    pending.pop_back();
    if (node->edge != nullptr && node->spanBefore <= node->spanEnd) {
      // spanBefore counts the words before the last one: spanEnd 4 and spanBefore 2 cover words 2
      // to 4. The check above keeps the first index from falling below zero.
      const TransferWord first = sentence.Word(node->spanEnd - node->spanBefore);
      const TransferWord last = sentence.Word(node->spanEnd);
      if (first.sourceStart == record.requestStart && last.sourceEnd == record.requestEnd) {
        record.found = true;
        record.targetStart = node->targetStart;
        record.targetEnd = node->targetEnd;
        return;
      }
    }
    // The next sibling after the whole first-child subtree.
    if (node->next) pending.push_back(node->next);
    if (node->firstChild) pending.push_back(node->firstChild);
  }
}

void ClearGenerationRecord(GenerationRecord& record, ParseNodePool& pool) {
  if (record.tree) FreeParseTree(record.tree, pool);
  record = GenerationRecord{};
}

void ReleaseGenerationTree(GenerationRecord& record, ParseNodePool& pool) {
  if (record.tree) FreeParseTree(record.tree, pool);
  record.tree = nullptr;
}

void RequestWordSpan(std::uint16_t start, std::uint16_t end) {
  GenerationRecord& record = CurrentGenerationRecord();
  record.requestPending = true;
  record.requestStart = start;
  record.requestEnd = end;
  record.found = false;
}

GeneratedSentence GenerateSentence(SentenceContext& context) {
  MakeSentenceCurrent(&context);
  const TransferChartMaker& maker = InstalledMaker();
  std::unique_ptr<TransferChart> chart = maker ? maker(context) : nullptr;
  if (!chart) throw std::runtime_error("the sentence has no analysis to transfer");
  GenerationRecord& record = CurrentGenerationRecord();
  try {
    // A kept tree is used again without running the passes twice. Whoever moves on to another
    // sentence has to clear the record first, or the old tree would be generated against the new
    // chart.
    if (record.tree == nullptr) {
      record.tree = BuildTransferTree(*chart, (context.flags & SentenceContext::kQuickPassTaken) != 0);
    }
    if (record.tree == nullptr) throw std::runtime_error("the sentence's analysis gives no transfer tree");
    GeneratedSentence generated;
    generated.text = GenerateSentenceText(record.tree, *chart);
    generated.records = CollectWordInfo(record.tree, *chart);
    // The search walks the tree, so it has to come before the release below.
    if (record.requestPending) {
      SearchWordRequest(record, record.tree, *chart);
      record.requestPending = false;  // answered
    }
    // Without alternatives the tree goes; the answer to a request stays for its asker.
    if (context.flags & SentenceContext::kNoAlternatives) ReleaseGenerationTree(record);
    return generated;
  } catch (...) {
    // Clearing drops the pending request too, so a failed sentence does not hand it on to the next
    // one.
    ClearGenerationRecord(record);
    throw;
  }
}

}  // namespace ej
