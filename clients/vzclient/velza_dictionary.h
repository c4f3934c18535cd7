// CVelzaDictionary: looks a headword up in the E-to-J dictionaries that the stored settings
// name, through the lookup service ("ZorvVzlexicon.TranslationDictionaries"). The dictionaries
// are open only during one vzGetEntry; the hits' details stay until the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lexicon/vz_dictionary_itf.h"
#include "platform/com/unknown.h"

namespace vzclient {

class CVelzaDictionary {
 public:
  // Joins the thread to a single-threaded apartment; the destructor leaves it.
  CVelzaDictionary();
  CVelzaDictionary(const CVelzaDictionary& other);
  CVelzaDictionary& operator=(const CVelzaDictionary& other);
  virtual ~CVelzaDictionary();

  // Creates the lookup object; nothing when one is held. A failure is shown and thrown.
  virtual void vzInitializeDictionary();
  virtual void vzTerminateDictionary();
  // The headwords found for `word` (whole-headword matches when `prefix` is 0, every headword
  // that begins with it otherwise), at most `maxCount`: their number, or 0 with no hits after a
  // failure (shown) or without a lookup object.
  virtual int vzGetEntry(const char* word, int maxCount, std::vector<std::string>& hits, int prefix);
  // The dictionary and detail text of hit `index` of the last vzGetEntry: 1, or 0 (arguments
  // untouched) past the last hit.
  virtual int vzGetDetail(unsigned index, int& kind, std::string& path, std::string& detail);

 private:
  void Forget();

  platform::com::ComPtr<vzlexicon::IVZDictionary> lookup_;
  std::vector<std::string> paths_;
  std::vector<int32_t> kinds_;
  std::vector<std::string> details_;
  std::vector<int16_t> detailDictionaries_;
};

}  // namespace vzclient
