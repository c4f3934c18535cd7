// The temporary dictionary: a writable dictionary that lives only in memory.
//
// Entries are kept in headword order (HeadwordCompare); entries with equal headwords are all
// kept, a new one after those already there. New fine POS records and paraphrases go first in
// their lists, so iteration yields the newest first. Its learning service
// ("DictionaryLearningInterface") keeps counts and marks in memory; it is made on first request.
// Lookup results hold their entries counted; an entry iterator (Begin, End, Find) must not stand
// on an entry while it is removed.
#pragma once

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// A new empty temporary dictionary: kind code 30001, zero stamp, no entries, no learning service.
Dictionary_EX CreateTemporaryDictionary();

}  // namespace ej
