// Word-form recognition and re-inflection as the alternate-word service runs them, and the
// sentence text read off a transfer tree of 20 nodes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/transfer/conjugation/inflection.h"
#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"

namespace {

// An inflected form in code page 932, with the dictionary data and word class that
// RecognizeInflection takes beside it.
struct Word {
  std::string text;
  ej::WordInfo info;
  int wordClass;
};

// Builds the samples once per benchmark, so the conversion from UTF-8 stays out of the timed
// loops.
std::vector<Word> Words() {
  struct Raw {
    const char* utf8;
    int code;
    int stem;
    int wordClass;
  };
  const Raw raw[] = {{"書きました", 34, 3, 2}, {"買わない", 40, 3, 2},  {"待った", 39, 3, 2},
                     {"食べた", 42, 4, 2},     {"高かった", 101, 2, 3}, {"書いている", 126, 3, 3}};
  std::vector<Word> words;
  for (const Raw& r : raw) {
    ej::WordInfo info;
    info.targetPartOfSpeech = static_cast<std::uint16_t>(r.code);
    // Only the part-of-speech code and the dictionary word length are set for each sample; the
    // other fields of WordInfo keep their initial state.
    info.dictionaryWordLength = static_cast<std::uint16_t>(r.stem);
    words.push_back({platform::text::Utf8ToCp932(r.utf8), info, r.wordClass});
  }
  return words;
}

void BM_RecognizeInflection(benchmark::State& state) {
  const std::vector<Word> words = Words();
  for (auto _ : state)
    for (const Word& w : words)
      benchmark::DoNotOptimize(ej::RecognizeInflection(w.text, w.info, w.wordClass));
  // One item is one word, so a pass over the six samples counts as six.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_RecognizeInflection);

void BM_RecognizeAndReinflect(benchmark::State& state) {
  const std::vector<Word> words = Words();
  const ej::ConjugationTable& verbs = ej::VerbConjugationTable();
  const std::string replacement = platform::text::Utf8ToCp932("{読}m-");
  // The class is looked up once, before the loop, because every sample is re-inflected as the same
  // replacement word.
  const int classIndex = verbs.FindClass(35);
  for (auto _ : state) {
    for (const Word& w : words) {
      const ej::RecognizedInflection r = ej::RecognizeInflection(w.text, w.info, w.wordClass);
      // The recognized form is used as an index into the verb table, although the samples also
      // include words of class 3. A form outside that table, such as -1, becomes form 0, so
      // InflectToForm gets an index below FormCount().
      const int form = r.form >= 0 && r.form < verbs.FormCount() ? r.form : 0;
      benchmark::DoNotOptimize(ej::InflectToForm(replacement, verbs, classIndex, form, r.tail));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_RecognizeAndReinflect);

// 20 nodes: a sentence of two clauses with particles, endings and an English span.
const char* kTree =
    "(S (S0 (NP (N \"watasi\" span=0:0) (Nom_ha \"ha\")) (VP (NP (ADJ \"atarasi-i\") (N \"kuruma\"))"
    " (Acc \"-wo\") (VT01 \"ka-Qta\")))"
    " (S0 (NP (N \"kare\") (Nom_ha \"ha\")) (VP (N \"{Tokyo}\" f=0x10 span=0:1) (Dat_ni \"he\") (VI01 "
    "\"ik-imasita\")))"
    " (PRD \"{。}\"))";

void BM_GenerateSentenceText(benchmark::State& state) {
  // Parsing, copying and generation all draw on this one pool, and the trees are handed back to
  // it, so it has to outlive them.
  ej::ParseNodePool pool;
  ej::ParseNode* tree = ej::ParseTreeNotation(kTree, pool);
  const ej::WordListSentence sentence = ej::WordListSentence::FromTexts({"in", "Tokyo"});
  const int nodes = ej::CountNodes(tree);
  for (auto _ : state) {
    // The English span node it appends is taken off again, so every pass sees the same tree.
    ej::ParseNode* copy = ej::CopyParseTree(tree, pool);
    // Generation works on the copy and may add nodes to it; the parsed tree stays as it was for
    // the next pass.
    benchmark::DoNotOptimize(ej::GenerateSentenceText(copy, sentence, pool));
    // Frees the copy together with what was added to it. Copying and freeing both fall inside the
    // measured time.
    ej::FreeParseTree(copy, pool);
  }
  state.counters["nodes"] = nodes;
  // An item here is a whole sentence, not a word as in the two benchmarks above.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  // Freed only after the loop, since each pass copies from it.
  ej::FreeParseTree(tree, pool);
}
BENCHMARK(BM_GenerateSentenceText);

}  // namespace
