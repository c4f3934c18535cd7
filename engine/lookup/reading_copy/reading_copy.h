// Copies of one reading (a fine POS record, or a paraphrase) into another entry, field by field,
// with the counts and marks the user taught the engine about it.
//
// Derived readings (affix and spelling derivations, technical shadow copies) are made this way,
// so that a reading the user excluded stays excluded in every form derived from it.
#pragma once

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

// A new fine POS record of `target` with every field of `source` (code pairs included, the
// base's for a conjugated form); its paraphrases are not copied. The learned count and mark go
// along when both dictionaries offer a learning service. The target dictionary must accept
// additions.
FinePOS_EX CopyFinePOSReading(FinePOS_EX source, Entry_EX target);

// A new paraphrase of `target` (first in its list) equal to `source`, with its learned count and
// mark when both dictionaries offer a learning service.
Paraphrase_EX CopyParaphraseReading(Paraphrase_EX source, FinePOS_EX target);

// The learning service of the dictionary that holds the entry rep; null when it offers none or
// the dictionary is gone.
DictionaryLearningInterface_EX* LearningInterfaceOf(const EntryRep_EX* rep);

}  // namespace ej
