/*
 * Carries preference values between int callers and the server's 16-bit interface. Setters narrow
 * each value and send the whole group in one call; getters receive into 16-bit locals and widen
 * them for the caller once the answer is 1. Without the interface a method answers through
 * NotInitialized before touching any value, so tzInitialize has to succeed first.
 */
#include "clients/tzclient/tirun_preferences.h"

#include "clients/tzclient/prog_ids.h"
#include "platform/com/activation.h"

namespace tzclient {

using namespace platform::com;

// Names the server, its interface and the texts for the four steps that can fail; creating the
// object is left to tzInitialize.
CTirunPreferences::CTirunPreferences()
    : core_(
          kTranslationPreferencesProgId, CLSCTX_LOCAL_SERVER, tzcore::ITZTranslationPreferences::iid,
          {"COM Initialize Error (CTirunPreferences)", "CLSIDFromProgID CTirunPreferences Error",
           "CoCreateInstance CTirunPreferences Error", "CoCreateInstance CTirunPreferences Error Pointer"}) {}

int CTirunPreferences::tzInitialize() { return core_.Initialize(); }

void CTirunPreferences::tzTerminate() { core_.Terminate(); }

namespace {
// Values must lie in -32768..32767 to arrive unchanged, as the cast keeps only the low 16 bits:
// 70000 would arrive as 4464.
int16_t Short(int v) { return static_cast<int16_t>(v); }
}  // namespace

int CTirunPreferences::tzSetPreferences(int syugo, int kansi, int ukemi) {
  constexpr const char* kLabel = "CTirunPreferences::tzSetPreferences()";
  if (!Preferences()) return NotInitialized(kLabel);
  return ResultOf(Preferences()->SetPreferences(Short(syugo), Short(kansi), Short(ukemi)), core_, kLabel);
}

int CTirunPreferences::tzSetPreferencesEx(int syugo, int kansi, int ukemi, int ujFlag, int ujActive,
                                          int tkFlag, int transTime) {
  constexpr const char* kLabel = "CTirunPreferences::tzSetPreferencesEx()";
  if (!Preferences()) return NotInitialized(kLabel);
  // The order is the contract here: seven values of one type, so a swapped pair would still
  // compile. tzGetPreferencesEx reads them back in the same order.
  return ResultOf(Preferences()->SetPreferencesEx(Short(syugo), Short(kansi), Short(ukemi), Short(ujFlag),
                                                  Short(ujActive), Short(tkFlag), Short(transTime)),
                  core_, kLabel);
}

int CTirunPreferences::tzGetPreferences(int& syugo, int& kansi, int& ukemi) {
  constexpr const char* kLabel = "CTirunPreferences::tzGetPreferences()";
  if (!Preferences()) return NotInitialized(kLabel);
  // The server writes 16-bit numbers, so it cannot be given the caller's int variables directly.
  // The zeros are never passed on after a failure.
  int16_t s = 0, k = 0, u = 0;
  const int result = ResultOf(Preferences()->GetPreferences(&s, &k, &u), core_, kLabel);
  // The comma expressions form one statement, so all three assignments depend on the test.
  if (result == 1) syugo = s, kansi = k, ukemi = u;
  return result;
}

int CTirunPreferences::tzGetPreferencesEx(int& syugo, int& kansi, int& ukemi, int& ujFlag, int& ujActive,
                                          int& tkFlag, int& transTime) {
  constexpr const char* kLabel = "CTirunPreferences::tzGetPreferencesEx()";
  if (!Preferences()) return NotInitialized(kLabel);
  // Index order follows the setter: 0 to 2 are syugo, kansi and ukemi, 3 and 4 ujFlag and
  // ujActive, 5 tkFlag, 6 transTime.
  int16_t v[7] = {};
  const int result = ResultOf(
      Preferences()->GetPreferencesEx(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), core_, kLabel);
  if (result == 1)
    syugo = v[0], kansi = v[1], ukemi = v[2], ujFlag = v[3], ujActive = v[4], tkFlag = v[5], transTime = v[6];
  return result;
}

}  // namespace tzclient
