// The ten arrays of a WriteSentence call, as the engine's process sends them, read into the
// records of one sentence.
#pragma once

#include <vector>

#include "clients/vzclient/sentence_records.h"
#include "platform/com/variant.h"

namespace vzclient {

struct DecodedSentence {
  std::vector<SharedWordEntry_X> entries;
  std::vector<Word_V> sourceWords;
  std::vector<Word_V> targetWords;
};

// The arrays in the call's order: entry dictionary ids, entry dictionary word lengths; source
// starts, lengths, parts of speech, entry indexes; the same four for the target. Each must be a
// VARIANT carrying a non-null one-dimensional array, whose bytes are read as 32-bit integers;
// the two entry arrays must be of one size, and so must the four arrays of each side
// (E_INVALIDARG otherwise); a failing array call gives its HRESULT.
platform::com::HRESULT DecodeWriteSentence(const platform::com::VARIANT* const (&arrays)[10],
                                           DecodedSentence* out);

}  // namespace vzclient
