// CTirunPreferences: the J-to-E engine server's preferences ("ZorvTzcore.TranslationPreferences",
// a local server): subject, article and passive voice, and the user-dictionary, technical and
// time-limit values. Values are passed as int and cross as 16-bit numbers.
#pragma once

#include "clients/tzclient/client_core.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzclient {

class CTirunPreferences {
 public:
  CTirunPreferences();
  virtual ~CTirunPreferences() = default;
  CTirunPreferences(const CTirunPreferences&) = default;
  CTirunPreferences& operator=(const CTirunPreferences&) = default;

  virtual int tzInitialize();
  virtual void tzTerminate();
  virtual int tzSetPreferences(int syugo, int kansi, int ukemi);
  virtual int tzSetPreferencesEx(int syugo, int kansi, int ukemi, int ujFlag, int ujActive, int tkFlag,
                                 int transTime);
  // The values are written only when the server answers S_OK.
  virtual int tzGetPreferences(int& syugo, int& kansi, int& ukemi);
  virtual int tzGetPreferencesEx(int& syugo, int& kansi, int& ukemi, int& ujFlag, int& ujActive, int& tkFlag,
                                 int& transTime);

 protected:
  tzcore::ITZTranslationPreferences* Preferences() const {
    return InterfaceOf<tzcore::ITZTranslationPreferences>(core_);
  }
  bool HoldsPreferences() const { return core_.Object() != nullptr; }

 private:
  ClientCore core_;
};

}  // namespace tzclient
