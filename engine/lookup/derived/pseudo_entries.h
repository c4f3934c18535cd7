// Pseudo-entries: readings made outside any dictionary (numbers, addresses, sequences, marked
// spans, unknown words) as real entries of a sentence's temporary dictionary, with one fine POS
// reading and one paraphrase filled from a row of the derived-form table.
#pragma once

#include <string>
#include <string_view>

#include "engine/dictionary/model/dictionary.h"
#include "engine/lookup/derived/derived_form_table.h"

namespace ej {

// Fills the reading and its paraphrase from the row: POS code, primed flag, p values (the row's,
// and 0), form strings (a first "#" stands for the word, cut to 24 bytes), the paraphrase text
// (text, a space and the row's suffix, trailing white space removed), the inflection code and,
// for nouns, the named-thing frame (capitalised word) or the artifact frame.
void FillReadingFromRow(FinePOS_EX reading, Paraphrase_EX paraphrase, const std::string& wordText,
                        const std::string& paraphraseText, const DerivedFormRow& row);

// FillReadingFromRow with the first row of that name; an unknown name changes nothing.
void AddDerivedFormEntries(FinePOS_EX reading, Paraphrase_EX paraphrase, const std::string& wordText,
                           const std::string& paraphraseText, std::string_view name);

// The first entry the dictionary finds for the key whose headword equals it byte for byte; a new
// entry with that headword when there is none.
Entry_EX FindEntryWithExactHeadword(const Dictionary_EX& dictionary, const std::string& key);

// A new reading (and paraphrase) of the entry headed `headword`, filled from the row `name`;
// returns the paraphrase (its reading is its fine POS record).
Paraphrase_EX MakePseudoEntry(const Dictionary_EX& dictionary, const std::string& headword,
                              const std::string& paraphraseText, std::string_view name);

}  // namespace ej
