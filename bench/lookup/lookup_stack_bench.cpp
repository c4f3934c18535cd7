// Word lookup through the full stack (system, user-made and sentence dictionaries, each
// rewriting with morphology) against exact lookup in the compiled system dictionary, over the
// running words of the machine's licence texts and manual pages, every entry of each lookup read.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/corpus/english_prose.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"

namespace {

struct Fixture {
  ej::Dictionary_EX system;
  ej::Dictionary_EX stack;
  std::vector<std::string> words;

  Fixture() {
    system = ej::OpenCompiledDictionary(::open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC));
    ej::Dictionary_EX user = ej::CreateTemporaryDictionary();
    user.SetKindCode(ej::kUserDictionaryKindCode);
    ej::Dictionary_EX sentence = ej::CreateTemporaryDictionary();
    sentence.SetKindCode(ej::kSentenceDictionaryAKindCode);
    stack = ej::MakeRewritingDictionaryStack({system, user, sentence});
    for (const std::string& text : ej::prose::MachineEnglishTexts(200)) {
      for (std::string& w : ej::prose::RunningWords(text)) words.push_back(std::move(w));
    }
  }
};

const Fixture& Data() {
  static Fixture f;
  return f;
}

std::size_t ReadAll(ej::ForwardIterator<ej::Entry_EX> it) {
  std::size_t n = 0;
  for (; !it.AtEnd(); it.Advance()) ++n;
  return n;
}

void BM_ExactCompiledLookup(benchmark::State& state) {
  const Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadAll(f.system.Lookup(f.words[i++ % f.words.size()])));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactCompiledLookup);

void BM_StackLookup(benchmark::State& state) {
  const Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadAll(f.stack.Lookup(f.words[i++ % f.words.size()])));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StackLookup);

// Only the first entry, as a caller that asks whether a word is known.
void BM_StackFirstEntry(benchmark::State& state) {
  const Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.stack.Lookup(f.words[i++ % f.words.size()]).AtEnd());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StackFirstEntry);

}  // namespace
