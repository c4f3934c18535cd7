/*
 * Turns a table row into a real dictionary reading. MakePseudoEntry finds or adds the entry, adds
 * an empty reading with one paraphrase, and has both filled from the named row. FillReadingFromRow
 * does the writing and can also be called directly by code that has already chosen its row.
 */
#include "engine/lookup/derived/pseudo_entries.h"

#include <cstring>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej {
namespace {

constexpr std::int16_t kNounCode = 22;

// Takes the length from the view, so the text needs no NUL at its end; the fill beforehand
// supplies the padding.
void CopyField(FormStringField& field, std::string_view text) {
  field.fill('\0');
  const std::size_t n = std::min(text.size(), kFormStringMaxLength);
  std::memcpy(field.data(), text.data(), n);
}

bool BeginsWithCapital(const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

}  // namespace

void FillReadingFromRow(FinePOS_EX reading, Paraphrase_EX paraphrase, const std::string& wordText,
                        const std::string& paraphraseText, const DerivedFormRow& row) {
  EntryRep_EX& rep = *reading.Rep();
  const RecordPosition f = reading.Position();
  rep.SetPOSCode(f, static_cast<std::int16_t>(row.posCode));
  rep.SetFinePOSFlagA(f, row.primed != 0);
  rep.SetPValue(f, row.pValue, false);
  rep.SetPValue(f, 0, true);
  FormStringSet strings;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view text = row.formStrings[i];
    // Only the first text can stand for the word: row PP with the word "in" stores "in", while a
    // "#" in another place would be copied unchanged.
    CopyField(strings.field[i], i == 0 && text == "#" ? std::string_view(wordText) : text);
  }
  rep.SetFormStrings(f, strings);
  EntryRep_EX& paraphraseRep = *paraphrase.Rep();
  const RecordPosition p = paraphrase.Position();
  // An empty suffix leaves just the joining space, which the trim removes.
  paraphraseRep.SetParaphraseText(p, TrimRight(paraphraseText + " " + row.suffix));
  paraphraseRep.SetParaphraseInflectionCode(p, static_cast<int>(row.inflectionCode));
  // Other word classes keep whatever slots the paraphrase already has.
  if (static_cast<std::int16_t>(row.posCode) == kNounCode) {
    const SemanticFrame& frame = BeginsWithCapital(wordText) ? NamedThingNounFrame() : ArtifactNounFrame();
    paraphraseRep.SetSemanticSlots(p, frame.data());
  }
}

void AddDerivedFormEntries(FinePOS_EX reading, Paraphrase_EX paraphrase, const std::string& wordText,
                           const std::string& paraphraseText, std::string_view name) {
  if (const DerivedFormRow* row = FindDerivedFormRow(name)) {
    FillReadingFromRow(std::move(reading), std::move(paraphrase), wordText, paraphraseText, *row);
  }
}

Entry_EX FindEntryWithExactHeadword(const Dictionary_EX& dictionary, const std::string& key) {
  for (auto it = dictionary.Lookup(key); !it.AtEnd(); it.Advance()) {
    Entry_EX entry = it.Current();
    // Lookup can also yield headwords that differ from the key, so "apple" must not settle for an
    // entry headed "Apple".
    if (entry.Headword() == key) {
      return entry;
    }
  }
  return dictionary.AddEntry(key);
}

Paraphrase_EX MakePseudoEntry(const Dictionary_EX& dictionary, const std::string& headword,
                              const std::string& paraphraseText, std::string_view name) {
  Entry_EX entry = FindEntryWithExactHeadword(dictionary, headword);
  FinePOS_EX reading = entry.Rep()->AddFinePOS();
  // The reading and paraphrase exist before the name is searched, so an unknown name still returns
  // a paraphrase, with nothing filled in.
  Paraphrase_EX paraphrase = reading.Rep()->AddParaphrase(reading.Position());
  AddDerivedFormEntries(reading, paraphrase, headword, paraphraseText, name);
  return paraphrase;
}

}  // namespace ej
