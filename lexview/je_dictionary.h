// CJEDictionary: the browser's hold on the J-to-E dictionaries of the engine server tzcore
// ("ZorvTzcore.TranslationDictionaries"), through tzclient.
#pragma once

#include "clients/tzclient/tirun_dictionaries.h"

namespace lexview {

class CJEDictionary : public tzclient::CTirunDictionaries {
 public:
  CJEDictionary() = default;
  ~CJEDictionary() override;
};

}  // namespace lexview
