// The word facilities a stack dictionary answers through its own lookup.
#pragma once

#include <memory>
#include <string_view>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// The lookup facility of that name over the rep (answering through the rep's Lookup); null for
// a name that has none.
std::unique_ptr<DictionaryInterface_> MakeLookupFacility(std::string_view name,
                                                         DictionaryRep_<Entry_EX>* rep);

}  // namespace ej
