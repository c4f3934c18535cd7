/*
 * Turns a facility name into a new object that answers through the given rep; the caller owns the
 * object, while the rep is passed as a plain pointer.
 */
#include "engine/lookup/stack/lookup_facility_factory.h"

#include "engine/dictionary/facilities/lookup_facilities.h"

namespace ej {

std::unique_ptr<DictionaryInterface_> MakeLookupFacility(std::string_view name,
                                                         DictionaryRep_<Entry_EX>* rep) {
  if (name == kGrammaticalFormWordsInterfaceName)
    return std::make_unique<GrammaticalFormWordsInterface_Lookup>(rep);
  if (name == kLowerCaseWordsInterfaceName) return std::make_unique<LowerCaseWordsInterface_Lookup>(rep);
  if (name == kCannotBeginSentInterfaceName) return std::make_unique<CannotBeginSentInterface_Lookup>(rep);
  if (name == kCannotEndSentInterfaceName) return std::make_unique<CannotEndSentInterface_Lookup>(rep);
  if (name == kCanUseUpPeriodInterfaceName) return std::make_unique<CanUseUpPeriodInterface_Lookup>(rep);
  if (name == kSingleWordsWithPeriodsInterfaceName) {
    return std::make_unique<SingleWordsWithPeriodsInterface_Lookup>(rep);
  }
  // The slot lists of the composite and rewriting dictionaries hold only names with a branch
  // above, so their calls do not end here.
  return nullptr;
}

}  // namespace ej
