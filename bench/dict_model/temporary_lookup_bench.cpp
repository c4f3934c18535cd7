// Temporary-dictionary lookups and the handle traffic they cause, the way a sentence uses them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// The number at the end makes the words distinct, since the part before it has no digits. For i =
// 0 the letters come from v = 0, 0, 7, 14, which gives "aaho0".
std::string WordOf(int i) {
  // Distinct lower-case words of 4-8 letters, spread over the alphabet.
  std::string word;
  unsigned v = static_cast<unsigned>(i) * 2654435761u;
  const int length = 4 + i % 5;
  for (int k = 0; k < length; ++k) {
    word.push_back(static_cast<char>('a' + v % 26));
    // Dividing uses up v: after seven divisions a 32-bit value is 0, and the eighth letter would
    // always be 'a'. Adding i and k keeps the late letters varied.
    v /= 26;
    v += static_cast<unsigned>(i) + 7u * static_cast<unsigned>(k);
  }
  return word + std::to_string(i);
}

// Gives each entry one reading with one paraphrase, and appends the headwords to the caller's list
// in the order they were added. Readings and paraphrases are reached through the entry's Rep by
// position, not through their own handles.
Dictionary_EX Filled(int n, std::vector<std::string>& words) {
  Dictionary_EX d = CreateTemporaryDictionary();
  for (int i = 0; i < n; ++i) {
    words.push_back(WordOf(i));
    Entry_EX e = d.AddEntry(words.back());
    FinePOS_EX f = e.Rep()->AddFinePOS();
    e.Rep()->SetPOSCode(f.Position(), 22);
    Paraphrase_EX p = e.Rep()->AddParaphrase(f.Position());
    e.Rep()->SetParaphraseText(p.Position(), "kotoba");
  }
  return d;
}

void BM_TemporaryLookupHit(benchmark::State& state) {
  std::vector<std::string> words;
  Dictionary_EX d = Filled(static_cast<int>(state.range(0)), words);
  std::size_t i = 0;
  for (auto _ : state) {
    // Every key was added by Filled, so the iterator is read without an AtEnd test.
    auto it = d.Lookup(words[i++ % words.size()]);
    benchmark::DoNotOptimize(it.Current().Rep());
  }
  state.SetItemsProcessed(state.iterations());
}
// Range steps by a factor of 8 unless told otherwise, so the sizes are 16, 64, 512, 4096 and
// 16384.
BENCHMARK(BM_TemporaryLookupHit)->Range(16, 16384);

void BM_TemporaryLookupMiss(benchmark::State& state) {
  std::vector<std::string> words;
  Dictionary_EX d = Filled(static_cast<int>(state.range(0)), words);
  for (auto& w : words) {
    // Stored words end in a digit, so a key ending in letters cannot match, while its beginning
    // still leads the search close to a real word.
    w += "zz";
  }
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = d.Lookup(words[i++ % words.size()]);
    benchmark::DoNotOptimize(it.AtEnd());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemporaryLookupMiss)->Range(16, 16384);

// A hit read the way the word lookup reads it: every reading and paraphrase of the entry.
void BM_TemporaryLookupAndReadReadings(benchmark::State& state) {
  std::vector<std::string> words;
  Dictionary_EX d = Filled(1024, words);
  std::size_t i = 0;
  for (auto _ : state) {
    // Filled gives a word one entry, one reading and one paraphrase, so each of the three loops
    // normally runs its body once; the cost is mostly that of making and testing the iterators.
    for (auto it = d.Lookup(words[i++ % words.size()]); !it.AtEnd(); it.Advance()) {
      for (auto f = it.Current().FinePOSes(); !f.AtEnd(); f.Advance()) {
        const FinePOS_EX record = f.Current();
        benchmark::DoNotOptimize(record.Rep()->POSCode(record.Position()));
        for (auto p = record.Paraphrases(); !p.AtEnd(); p.Advance()) {
          benchmark::DoNotOptimize(p.Current().Position());
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemporaryLookupAndReadReadings);

void BM_TemporaryLookupPrefix(benchmark::State& state) {
  std::vector<std::string> words;
  Dictionary_EX d = Filled(4096, words);
  std::size_t i = 0;
  for (auto _ : state) {
    int n = 0;
    // Two letters make 676 pairs, so 4096 evenly spread words would give about six matches a
    // prefix. The cutting of the prefix is timed as well.
    for (auto it = d.LookupPrefix(words[i++ % words.size()].substr(0, 2)); !it.AtEnd(); it.Advance()) {
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemporaryLookupPrefix);

// One sentence's own dictionary: made, filled with a few pseudo-entries, read and dropped.
void BM_SentenceDictionaryLifecycle(benchmark::State& state) {
  // The words are made before the loop, so that only the dictionary's own work is timed.
  std::vector<std::string> words;
  for (int i = 0; i < 20; ++i) {
    words.push_back(WordOf(i));
  }
  for (auto _ : state) {
    // The dictionary lives for one pass, so dropping it with its 20 entries counts in the time.
    Dictionary_EX d = CreateTemporaryDictionary();
    for (const auto& w : words) {
      Entry_EX e = d.AddEntry(w);
      FinePOS_EX f = e.Rep()->AddFinePOS();
      e.Rep()->AddParaphrase(f.Position());
    }
    for (const auto& w : words) {
      benchmark::DoNotOptimize(d.Lookup(w).AtEnd());
    }
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SentenceDictionaryLifecycle);

// Copy-on-write: copying an iterator is a count; moving a shared copy clones once.
void BM_IteratorCopyThenAdvance(benchmark::State& state) {
  std::vector<std::string> words;
  Dictionary_EX d = Filled(256, words);
  auto begin = d.Begin();
  for (auto _ : state) {
    // begin stays alive and unmoved, so each copy starts out shared and its Advance has to pay for
    // the clone. Advancing begin itself would measure something else and run off the end after 256
    // steps.
    auto copy = begin;
    copy.Advance();
    benchmark::DoNotOptimize(copy.Current().Rep());
  }
}
BENCHMARK(BM_IteratorCopyThenAdvance);

}  // namespace
}  // namespace ej
