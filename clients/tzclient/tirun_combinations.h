// The J-to-E clients combined: translation with preferences (CTirunTranslationEx), translation
// with dictionaries (CTirun), and all three (CTirunEx). tzInitialize starts the parts in that
// order, each only after the one before succeeded (so a missing server shows one set of boxes),
// and answers 1 only when all did; tzTerminate ends every part that holds its object, in the
// same order.
#pragma once

#include "clients/tzclient/tirun_dictionaries.h"
#include "clients/tzclient/tirun_preferences.h"
#include "clients/tzclient/tirun_translation.h"

namespace tzclient {

class CTirunTranslationEx : public CTirunTranslation, public CTirunPreferences {
 public:
  int tzInitialize() override;
  void tzTerminate() override;
};

class CTirun : public CTirunTranslation, public CTirunDictionaries {
 public:
  int tzInitialize() override;
  void tzTerminate() override;
};

class CTirunEx : public CTirunTranslation, public CTirunPreferences, public CTirunDictionaries {
 public:
  int tzInitialize() override;
  void tzTerminate() override;
};

}  // namespace tzclient
