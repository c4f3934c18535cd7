/*
 * Chains the base clients' start and end calls. The start calls short-circuit, so a failed part
 * keeps the later ones from being tried, and a part already started is not ended there:
 * tzTerminate does that, its Holds checks passing over parts without an object.
 */
#include "clients/tzclient/tirun_combinations.h"

namespace tzclient {

int CTirunTranslationEx::tzInitialize() {
  // The qualified names call the base versions directly; an unqualified tzInitialize would be
  // ambiguous or come back to this override.
  return CTirunTranslation::tzInitialize() == 1 ? CTirunPreferences::tzInitialize() : 0;
}

void CTirunTranslationEx::tzTerminate() {
  if (HoldsEngine()) CTirunTranslation::tzTerminate();
  if (HoldsPreferences()) CTirunPreferences::tzTerminate();
}

int CTirun::tzInitialize() {
  return CTirunTranslation::tzInitialize() == 1 ? CTirunDictionaries::tzInitialize() : 0;
}

void CTirun::tzTerminate() {
  if (HoldsEngine()) CTirunTranslation::tzTerminate();
  if (HoldsDictionaries()) CTirunDictionaries::tzTerminate();
}

int CTirunEx::tzInitialize() {
  if (CTirunTranslation::tzInitialize() != 1) return 0;
  if (CTirunPreferences::tzInitialize() != 1) return 0;
  return CTirunDictionaries::tzInitialize();
}

void CTirunEx::tzTerminate() {
  if (HoldsEngine()) CTirunTranslation::tzTerminate();
  if (HoldsPreferences()) CTirunPreferences::tzTerminate();
  if (HoldsDictionaries()) CTirunDictionaries::tzTerminate();
}

}  // namespace tzclient
