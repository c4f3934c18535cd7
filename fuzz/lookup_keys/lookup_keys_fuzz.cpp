// Outside text as lookup keys through the rewriting stack (zxj and hyphen placeholders, affixes,
// spelling variants, case test) and the derived-word readings. Every candidate must stay a key a
// lookup takes, and every derived reading must be made in the sentence dictionary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/derived/derived_word.h"
#include "engine/lookup/rules/rule_sets.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"

namespace {

void Check(bool ok) {
  if (!ok) {
    __builtin_trap();
  }
}

// Builds a dictionary of the given kind with eight headwords, each a noun with one paraphrase.
// They cover a space, a hyphen, a capital and bare punctuation.
ej::Dictionary_EX Words(ej::DictionaryKindCode kind) {
  ej::Dictionary_EX d = ej::CreateTemporaryDictionary();
  d.SetKindCode(kind);
  for (const char* w : {"church", "house", "colour", "well known", "Donald", "co-operate", "\"", "--"}) {
    ej::Entry_EX e = d.AddEntry(w);
    ej::FinePOS_EX f = e.Rep()->AddFinePOS();
    f.Rep()->SetPOSCode(f.Position(), static_cast<std::int16_t>(*ej::FindGrammarSymbol("N")));
    ej::FormStringSet s;
    // The 15 characters and their terminator fit the limit of 25.
    std::snprintf(s.field[0].data(), 25, "%s", "SSSC11011101M0_");
    f.Rep()->SetFormStrings(f.Position(), s);
    f.Rep()->AddParaphrase(f.Position());
  }
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The cap lies above the 255 used below, so the stack also gets overlong keys: a 280-byte input
  // is looked up whole, cut to 255 for the rule sets and skipped for derived words.
  const std::string key(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 300));
  static const ej::Dictionary_EX stack =
      ej::MakeRewritingDictionaryStack({Words(1), Words(ej::kUserDictionaryKindCode), Words(100)});
  std::size_t found = 0;
  // Reaching 1000 entries ends the walk without failing; it only bounds the time for one input.
  for (auto it = stack.Lookup(key); !it.AtEnd() && found < 1000; it.Advance()) {
    Check(!it.Current().IsNull());
    ++found;
  }
  for (ej::RuleSet<ej::Entry_EX> set : {ej::HyphenRewriterRuleSet(), ej::SpellingVariantRuleSet(),
                                        ej::FirstWordAffixRuleSet(), ej::ZXJRewriterRuleSet()}) {
    for (auto it = set.Apply(key.substr(0, 255), nullptr); !it.AtEnd(); it.Advance()) {
      Check(it.Current().text.size() <= ej::kMaxCandidateLength);
    }
  }
  if (!key.empty() && key.size() <= 255 && key.find('\0') == std::string::npos) {
    // A fresh dictionary for each input, so a reading left from an earlier one cannot pass the
    // owner check.
    ej::Dictionary_EX sentence = ej::CreateTemporaryDictionary();
    std::vector<ej::Paraphrase_EX> out;
    // The parity of the input size sets the flag: 5 bytes give true, 6 give false.
    ej::LookUpDerivedWord(out, key, size % 2 == 1, sentence);
    for (const ej::Paraphrase_EX& p : out) {
      ej::Dictionary_EX owner;
      // Climbs from the paraphrase through its part of speech and entry to the dictionary that
      // holds them.
      p.FinePOS().Entry().GetDictionary(owner);
      Check(owner == sentence);
    }
  }
  return 0;
}
