// CVelzaPref behind a caller's own interface that declares its three settings operations
// (vzInitializePreferences, vzGetDictionaries, vzTerminatePreferences), such as the user
// dictionary editor's wordbook::VelzaPreferences:
//
//   CVZUserDictEditorDoc doc([] { return
//   std::make_unique<vzclient::PreferencesAs<wordbook::VelzaPreferences>>(); },
//                            messages);
#pragma once

#include <string>
#include <vector>

#include "clients/vzclient/velza_pref.h"

namespace vzclient {

template <class Interface>
class PreferencesAs final : public Interface {
 public:
  void vzInitializePreferences() override { pref_.vzInitializePreferences(); }
  std::vector<std::string> vzGetDictionaries() override { return pref_.vzGetDictionaries(); }
  void vzTerminatePreferences() override { pref_.vzTerminatePreferences(); }

  CVelzaPref& Pref() { return pref_; }

 private:
  CVelzaPref pref_;
};

}  // namespace vzclient
