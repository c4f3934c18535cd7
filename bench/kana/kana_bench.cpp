// Romaji-to-kana conversion as the output stage and word-form synthesis run it: one sentence's
// romanised pieces into the output buffer, and single dictionary words both ways.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary/forms/paraphrase_display.h"
#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "platform/text/cp932.h"

namespace {

// Pieces of a generated sentence: romaji with stems, hyphens, literal groups and kanji.
std::vector<std::string> SentencePieces() {
  const char* utf8[] = {"watasi", "ha", "{東京}", "de", "atarasi-i", "kuruma", "wo",     "ka-Qta", "。",
                        "kare",   "ha", "gaQkou", "he", "ik-ima-su", "{-}",    "siNbuN", "wo",     "yom-u"};
  std::vector<std::string> pieces;
  for (const char* p : utf8) pieces.push_back(platform::text::Utf8ToCp932(p));
  return pieces;
}

void BM_AppendRomajiSentence(benchmark::State& state) {
  const std::vector<std::string> pieces = SentencePieces();
  std::size_t bytes = 0;
  for (const std::string& p : pieces) bytes += p.size();
  for (auto _ : state) {
    ej::ResetOutputBuffer(true);
    for (const std::string& p : pieces) ej::AppendRomaji(p);
    ej::FlushRomajiSyllable(false);
    benchmark::DoNotOptimize(ej::OutputBufferText().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_AppendRomajiSentence);

void BM_KanaOfRomajiWord(benchmark::State& state) {
  const std::string word = "toukyoutokkyokyokakyoku";
  for (auto _ : state) benchmark::DoNotOptimize(ej::KanaOfRomaji(word));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * word.size()));
}
BENCHMARK(BM_KanaOfRomajiWord);

void BM_RomanizeKanaWord(benchmark::State& state) {
  const std::string word = platform::text::Utf8ToCp932("とうきょうとっきょきょかきょく");
  for (auto _ : state) benchmark::DoNotOptimize(ej::RomanizeKana(word));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * word.size()));
}
BENCHMARK(BM_RomanizeKanaWord);

void BM_ParaphraseDisplayText(benchmark::State& state) {
  const std::string coded = platform::text::Utf8ToCp932("{走}Q-");
  // An adjectival reading: target symbol ADJTAcr, grammar symbol ADJ.
  ej::TargetSymbol target = 0;
  const auto table = ej::TargetSymbolTable();
  while (target < table.size() && std::string_view(table[target]) != "ADJTAcr") ++target;
  const ej::GrammarCode pos = ej::FindGrammarSymbol("ADJ").value_or(0);
  for (auto _ : state) benchmark::DoNotOptimize(ej::ParaphraseDisplayText(coded, target, pos));
}
BENCHMARK(BM_ParaphraseDisplayText);

}  // namespace
