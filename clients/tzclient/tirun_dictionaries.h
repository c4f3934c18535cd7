// CTirunDictionaries: the J-to-E engine server's dictionaries
// ("ZorvTzcore.TranslationDictionaries", a local server): headword lookup, the classic tool's
// dictionary editors and the two technical dictionary slots. Texts are code page 932.
#pragma once

#include <string>

#include "clients/tzclient/client_core.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzclient {

class CTirunDictionaries {
 public:
  CTirunDictionaries();
  virtual ~CTirunDictionaries() = default;
  CTirunDictionaries(const CTirunDictionaries&) = default;
  CTirunDictionaries& operator=(const CTirunDictionaries&) = default;

  virtual int tzInitialize();
  virtual void tzTerminate();
  // Starts a lookup of `word`; `flag` is not passed on (the server is always asked with 1).
  virtual int tzFindEntry(const char* word, int flag);
  // 1 with the next hit (its English as the server gives it, several separated by byte 0x01);
  // 0 at the end or on a failure.
  virtual int tzNextEntry(std::string& headword, std::string& dictionary, std::string& partOfSpeech,
                          std::string& english);
  virtual void tzUserDictionaryEditor();
  virtual void tzTeikeiDictionaryEditor();
  virtual void tzSenmonDictionarySelector();
  // Sets slot `number` to `path` (an empty path too); a null path resets the slot.
  virtual int tzSelectSenmonDictionary(int number, const char* path);
  virtual int tzSenmonDictionaryPath(int number, std::string& path);

 protected:
  tzcore::ITZTranslationDictionaries* Dictionaries() const {
    return InterfaceOf<tzcore::ITZTranslationDictionaries>(core_);
  }
  bool HoldsDictionaries() const { return core_.Object() != nullptr; }

 private:
  ClientCore core_;
};

}  // namespace tzclient
