// Bytes per second through the front of every translation chain: the English word tokenizer
// alone, and tokenizer + quote closer + sentence ender, on a large English text (the GPL, read
// from the system and repeated to about 1 MB), on double-byte text and on a long run without
// white space.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/sentences/english_sentence_ender.h"
#include "engine/pipeline/tokens/token_factory.h"

namespace {

class TextProducer : public ej::Producer {
 public:
  TextProducer(ej::TokenFactory& factory, const std::string& text) : factory_(factory), text_(text) {}
  ej::Token NextToken() override {
    if (next_ >= text_.size()) return factory_.NewToken(ej::tk::EndOfText);
    return factory_.NewToken(ej::tk::Byte) | static_cast<unsigned char>(text_[next_++]);
  }

 private:
  ej::TokenFactory& factory_;
  const std::string& text_;
  std::size_t next_ = 0;
};

std::string Repeat(const std::string& unit, std::size_t bytes) {
  std::string all;
  while (all.size() < bytes) all += unit;
  return all;
}

const std::string& EnglishText() {
  static const std::string text = [] {
    std::ifstream in("/usr/share/common-licenses/GPL-3", std::ios::binary);
    std::string unit((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (unit.empty()) unit = "The quick brown fox jumps over the lazy dog. \"Don't,\" she said.\n";
    return Repeat(unit, 1 << 20);
  }();
  return text;
}

const std::string& JapaneseText() {
  // "日本語の文章です。" and a line end.
  static const std::string text =
      Repeat("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7\x81\x42\r\n", 1 << 20);
  return text;
}

const std::string& RunWithoutSpaces() {
  // Base64-like text with no white space: each token ends at "+", "/" or "=", and every one
  // could still be the start of an internet name as far as the scanner can tell.
  static const std::string text = Repeat("aGVsbG8+d29y/bGQ=", 1 << 19);
  return text;
}

void Tokenize(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    ej::TokenFactory factory;
    ej::TokenTextStore store;
    TextProducer source(factory, text);
    ej::LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
    std::size_t tokens = 0;
    while (ej::TokenKindOf(tokenizer.NextToken()) != ej::tk::EndOfText) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TokenizeAndEndSentences(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    ej::TokenFactory factory;
    ej::TokenTextStore store;
    TextProducer source(factory, text);
    ej::LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
    ej::TokenIndexSet labels;
    ej::EnglishSentenceEnder ender;
    ender.SetProducer(&tokenizer);
    ender.SetTokenFactory(&factory);
    ender.SetTextStore(&store);
    ender.SetLabelPeriods(&labels);
    std::size_t tokens = 0;
    while (ej::TokenKindOf(ender.NextToken()) != ej::tk::EndOfText) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_TokenizeEnglish(benchmark::State& s) { Tokenize(s, EnglishText()); }
void BM_TokenizeJapanese(benchmark::State& s) { Tokenize(s, JapaneseText()); }
void BM_TokenizeRunWithoutSpaces(benchmark::State& s) { Tokenize(s, RunWithoutSpaces()); }
void BM_SentencesEnglish(benchmark::State& s) { TokenizeAndEndSentences(s, EnglishText()); }
void BM_SentencesJapanese(benchmark::State& s) { TokenizeAndEndSentences(s, JapaneseText()); }

BENCHMARK(BM_TokenizeEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeJapanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeRunWithoutSpaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentencesEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentencesJapanese)->Unit(benchmark::kMillisecond);

}  // namespace
