// Fuzz target of the compiled-grammar reader: any bytes either read as a grammar or raise
// BadGrammarBlob; a grammar that reads is installed and parses a small sentence without crashing
// (its tables were checked, so the parser never reads outside them).
#include <cstdint>
#include <span>

#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/rules/grammar_blob.h"
#include "engine/analysis/sentence/analysis_exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ej::CompiledGrammar grammar;
  try {
    grammar = ej::ReadGrammarBlob(std::span<const std::uint8_t>(data, size));
  } catch (const ej::BadGrammarBlob&) {
    return 0;
  }
  try {
    ej::InstallGrammar(&grammar);
  } catch (const std::runtime_error&) {
    return 0;
  }
  static const ej::Dictionary_EX lexicon = ej::testing::TestLexicon(
      "cats N PPPC1100120M0__\nchase VT01 P1I0__0000\nthe ART C_1__\nbig ADJ 00000001__0\n. PRD\nof PREP "
      "of\n");
  {
    ej::SentenceContext context{ej::DictionaryPreferenceWeights{}};
    ej::testing::SeedSentence(context, {"the", "big", "cats", "chase", "of", "cats", "."}, lexicon);
    try {
      ej::ParseChart();
    } catch (const ej::HitLimitException&) {
    }
  }
  ej::InstallGrammar(nullptr);
  return 0;
}
