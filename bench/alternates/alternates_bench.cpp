// Alternate words over the built system dictionary, for the running words of the machine's
// licence texts and manual pages that the dictionary knows: the listing alone (dictionary open), and the
// engine's whole request, which opens and closes the dictionaries its preferences name on every call.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/lookup/corpus/english_prose.h"
#include "engine/server/alternates/alternate_words_service.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/transfer/alternates/alternate_words.h"
#include "engine/transfer/tree/reading_facts.h"
#include "platform/com/variant.h"

namespace {

struct Fixture {
  ej::Dictionary_EX system;
  // Running words the dictionary knows, each with the symbol code of its first reading, as the
  // word's record in a translation would carry it.
  std::vector<std::pair<std::string, std::uint32_t>> words;
  platform::com::ComPtr<ej::TranslationPreferences> prefs;

  Fixture() {
    system = ej::OpenCompiledDictionary(::open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC));
    for (const std::string& text : ej::prose::MachineEnglishTexts(50)) {
      for (std::string& w : ej::prose::RunningWords(text)) {
        ej::ForwardIterator<ej::Entry_EX> entries = system.Lookup(w);
        if (entries.AtEnd()) continue;
        ej::ForwardIterator<ej::FinePOS_EX> readings = entries.Current().FinePOSes();
        if (readings.AtEnd()) continue;
        words.emplace_back(std::move(w), ej::GrammarSymbolCode(ej::ReadingGrammarSymbol(readings.Current())));
      }
    }
    prefs = ej::TranslationPreferences::create();
    prefs->SetPreference(
        platform::text::Bstr::FromUtf8("Dictionary_0").Get(),
        platform::text::Bstr::FromUtf8(std::string("file:///") + QUOREL_SYSTEM_DICTIONARY).Get());
  }
};

const Fixture& Data() {
  static Fixture f;
  return f;
}

void BM_SynthesizeAlternateWords(benchmark::State& state) {
  const Fixture& f = Data();
  std::size_t i = 0, offered = 0;
  for (auto _ : state) {
    const auto& [word, symbolCode] = f.words[i++ % f.words.size()];
    ej::WordInfo info;
    info.sourcePartOfSpeech = symbolCode;
    auto context = ej::SynthesizeAlternateWords(word, "", info, {f.system},
                                                [&](const ej::EmittedAlternative&) { ++offered; });
    benchmark::DoNotOptimize(context.get());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["offered/word"] = static_cast<double>(offered) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynthesizeAlternateWords);

void BM_GenerateAlternateWordsRequest(benchmark::State& state) {
  const Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [text, symbolCode] = f.words[i++ % f.words.size()];
    const platform::text::Bstr word = platform::text::Bstr::FromUtf8(text);
    platform::com::Variant texts, poses, lengths, ids;
    const platform::com::HRESULT hr = ej::GenerateAlternateWordsFor(
        f.prefs.as<ej::ITranslationPreferences>().get(), {word.Get(), symbolCode, nullptr, 0, 0xFFFF}, &texts,
        &poses, &lengths, &ids);
    benchmark::DoNotOptimize(hr);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateAlternateWordsRequest);

}  // namespace
