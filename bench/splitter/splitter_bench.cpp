// Sentences per second of the splitter with the shipped rule files, on English and Japanese text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/cp932.h"
#include "splitter/rule_files.h"
#include "splitter/sentence_source.h"

namespace {

const splitter::SplitterTables& tables() {
  static const splitter::SplitterTables t = [] {
    splitter::SplitterTables s;
    splitter::loadRuleFiles(SPLITTER_RULES_DIR, splitter::kAllRuleFiles, s);
    // The entry is added before the sync, so that the sync with the delimiters takes it into
    // account along with those from the rule files.
    s.abbrevs.add("\x01.\x01", false);
    s.abbrevs.sync(s.delimiters);
    return s;
  }();
  return t;
}

// Appends whole units until the size is reached, so no character is cut in half and the result may
// run over: a 10-byte unit and a target of 25 give 30. The unit must not be empty, or the loop
// would not end.
std::string repeat(const std::string& unit, size_t bytes) {
  std::string all;
  while (all.size() < bytes) all += unit;
  return all;
}

void split(benchmark::State& state, const std::string& text) {
  const auto& t = tables();
  splitter::SentenceSource src;
  int64_t sentences = 0;
  for (auto _ : state) {
    // The inner loop drains the source, so each pass has to set the text again.
    src.setText(text);
    splitter::SentenceSource::Piece p;
    while (src.next(t, p)) ++sentences;
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void english(benchmark::State& state) {
  static const std::string text = repeat(
      "Mr. Smith met Dr. Jones at 3.30 p.m. in the U.S. office.  They talked about the plan, "
      "which Prof. Lee had drawn up in Sept. last year!\r\nDid it work? \"Yes,\" he said.  ",
      1 << 20);
  split(state, text);
}

void japanese(benchmark::State& state) {
  // The megabyte is measured in UTF-8, before the conversion; the code page 932 text is shorter,
  // as kana and kanji shrink from three bytes to two.
  static const std::string text = platform::text::Utf8ToCp932(
      repeat("今日は晴れです。「行こう。」と彼は言った。円周率は３．１４です！本当ですか？\r\n", 1 << 20));
  split(state, text);
}

BENCHMARK(english);
BENCHMARK(japanese);

}  // namespace
