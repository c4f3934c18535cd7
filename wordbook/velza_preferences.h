// What the editor needs of the E-to-J settings: the list of dictionary files they name.
//
// The client library's settings class (vzclient's CVelzaPref) offers exactly these three
// operations; until the editor links that library, SettingsObjectPreferences below gives them
// from the settings object itself. Failures are thrown as the HRESULT, a `long`, as the client
// library does.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wordbook {

class VelzaPreferences {
 public:
  virtual ~VelzaPreferences() = default;
  /// Creates the settings object ("ZorvVzsettings.Properties"); throws the failing HRESULT.
  virtual void vzInitializePreferences() = 0;
  /// The dictionary files the settings name, in their order, as code page 932 paths. Throws
  /// E_NOINTERFACE without a settings object, E_INVALIDARG when the list is not a
  /// one-dimensional array of strings, or the HRESULT of a failing call.
  virtual std::vector<std::string> vzGetDictionaries() = 0;
  /// Releases the settings object; nothing when there is none.
  virtual void vzTerminatePreferences() = 0;
};

/// The settings object reached through COM. The constructor joins a single-threaded apartment
/// on the calling thread (a thread already in COM keeps its apartment) and throws the HRESULT
/// when that fails; the destructor leaves what it joined.
std::unique_ptr<VelzaPreferences> MakeSettingsObjectPreferences();

}  // namespace wordbook
