// The dictionary readings of every word and word sequence of the current sentence, entered as
// lexical edges into its chart, followed by the fixed sequence of passes that add the readings
// no dictionary gives, drop the readings that do not fit the sentence and leave the marks the
// parser and the scoring read.
#pragma once

#include <cstdint>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// Remembers that a lookup reported that a longer key may still have entries.
class ReasonForFurtherLookupsHelper : public MaybeAnyLongerCallback {
 public:
  void MaybeAnyLonger() override { further = true; }
  bool further = false;
};

// False when the learning statistics of the reading's dictionary exclude it (mark bit 0).
bool FinePOSAllowedByLearning(const FinePOS_EX& reading);

// Looks the current sentence up through the dictionary stack; sentence dictionary A receives the
// pseudo-entries of numbers, addresses and spans, B those of initials, proper nouns and derived
// words. Returns the number of words that stayed unknown. The lookup argument has no effect.
std::uint16_t LookUpSentenceWords(std::uint8_t lookupArgument, Dictionary_EX stack, Dictionary_EX sentenceA,
                                  Dictionary_EX sentenceB);

}  // namespace ej
