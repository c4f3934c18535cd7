// The source word, the target word and its record of an alternate-word request come from the
// client: listing the alternatives and putting each into the target word's form must stay within
// the texts for any of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/transfer/alternates/alternate_words.h"

namespace {

ej::Dictionary_EX MakeDictionary() {
  ej::Dictionary_EX d = ej::CreateTemporaryDictionary();
  d.SetKindCode(1);
  struct Reading {
    const char* headword;
    const char* symbol;
    const char* item1;
    const char* text;
    int jpPos;
  };
  const Reading readings[] = {
      {"write", "VT01", "", "{\x8f\x91}k-", 183},
      {"write", "VT01", "", "{\x93\xc7}m-", 184},
      {"write", "VT01", "up", "kak-", 183},
      {"light", "N", "", "hikari", 134},
      {"light", "ADJ", "", "karu", 2},
      {"look", "VT01", "up_to", "miru", 192},
  };
  for (const Reading& r : readings) {
    ej::Entry_EX entry = d.AddEntry(r.headword);
    ej::EntryRep_EX& rep = *entry.Rep();
    ej::FinePOS_EX f = rep.AddFinePOS();
    rep.SetPOSCode(f.Position(), static_cast<std::int16_t>(ej::FindGrammarSymbol(r.symbol).value_or(0)));
    ej::FormStringSet items;
    std::snprintf(items.field[1].data(), ej::kFormStringFieldSize, "%s", r.item1);
    rep.SetFormStrings(f.Position(), items);
    ej::Paraphrase_EX p = rep.AddParaphrase(f.Position());
    rep.SetParaphraseText(p.Position(), r.text);
    rep.SetParaphraseInflectionCode(p.Position(), r.jpPos);
  }
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ej::Dictionary_EX dictionary = MakeDictionary();
  if (size < 8) return 0;
  ej::WordInfo info;
  info.targetPartOfSpeech = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  info.dictionaryWordLength = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
  info.sourcePartOfSpeech = static_cast<std::uint32_t>(data[4] | (data[5] << 8));
  // The rest: the source word, a NUL, the target word.
  const std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);
  const std::size_t nul = rest.find('\0');
  const std::string_view source = rest.substr(0, nul);
  const std::string_view target = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  std::unique_ptr<ej::SynthesisContext> context;  // outlives the readings it hands out
  std::vector<ej::AlternateReading> readings;
  context =
      ej::SynthesizeAlternateWords(source, target, info, {dictionary},
                                   [&](const ej::EmittedAlternative& e) { readings.push_back(e.reading); });
  readings.push_back({});
  for (const ej::AlternateReading& reading : readings) {
    std::string text;
    ej::WordInfo out;
    ej::SynthesizeChosenInflection(text, out, target, info, *context, reading);
  }
  return 0;
}
