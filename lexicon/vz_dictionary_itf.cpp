/*
 * Describes the lookup interface for automation, pairing each method with its name and dispatch id
 * so that it can be called by either.
 */
#include "lexicon/vz_dictionary_itf.h"

namespace vzlexicon {

const desc::Interface& IVZDictionary::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IVZDictionary::OpenDictionaries>("OpenDictionaries", 1, desc::Retval),
      desc::method<&IVZDictionary::CloseDictionaries>("CloseDictionaries", 2),
      desc::method<&IVZDictionary::GetOpenDictionaryInfo>("GetOpenDictionaryInfo", 3),
      desc::method<&IVZDictionary::SearchEntryListSet>("SearchEntryListSet", 4, desc::Retval),
      desc::method<&IVZDictionary::GetDictEntry>("GetDictEntry", 5, desc::Retval),
      desc::method<&IVZDictionary::GetDetail>("GetDetail", 6, desc::Retval),
      desc::method<&IVZDictionary::SearchMatch>("SearchMatch", 7, desc::Retval),
  };
  // The descriptor is built over the method table, so both are static and outlive the call.
  static const desc::Interface d{iid, "IVZDictionary", &desc::dispatchBase(), m};
  return d;
}

}  // namespace vzlexicon
