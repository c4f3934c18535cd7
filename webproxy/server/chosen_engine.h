// The engine a connection translates with: its description, its objects, their creation by
// ProgID with the engine's default preferences, and the loading of the preferences the user
// saved with the translation settings.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/stream.h"
#include "platform/registry/registry_types.h"

namespace webgate {

using ej::ITranslationEngine;
using ej::ITranslationPreferences;
using platform::com::ComPtr;

struct TranslationEngineCreationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct TranslationEngineCreationError_CannotBeFound : TranslationEngineCreationError {
  TranslationEngineCreationError_CannotBeFound() : TranslationEngineCreationError("engine class not found") {}
};
struct TranslationEngineCreationError_CannotBeStarted : TranslationEngineCreationError {
  TranslationEngineCreationError_CannotBeStarted()
      : TranslationEngineCreationError("engine cannot be started") {}
};
struct TranslationPreferencesCreationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct TranslationPreferencesCreationError_CannotBeStarted : TranslationPreferencesCreationError {
  TranslationPreferencesCreationError_CannotBeStarted()
      : TranslationPreferencesCreationError("engine preferences cannot be made") {}
};
// The saved preferences could not be read or loaded.
struct SavedPreferencesError : std::runtime_error {
  SavedPreferencesError() : std::runtime_error("saved preferences missing or unreadable") {}
};
// A failing HRESULT of a COM call on this road.
struct ComCallError : std::runtime_error {
  explicit ComCallError(platform::com::HRESULT hr) : std::runtime_error("COM call failed"), hr(hr) {}
  platform::com::HRESULT hr;
};

inline void ThrowIfFailed(platform::com::HRESULT hr) {
  if (hr < 0) throw ComCallError(hr);
}

class ChosenEngine {
 public:
  std::string name;  // also the registry value of its saved preferences
  std::string engineProgId;
  std::string backgroundProgId;
  ComPtr<ITranslationEngine> engine;
  ComPtr<ITranslationPreferences> preferences;

  // Creates the engine by its ProgID and sets its default preferences on it; on return both
  // references are set. On failure neither is, and the exception names the step.
  void CreateEngine();
};

// Fills `preferences` from the image saved under `valueName` of the open `key`, which stays
// open. Throws SavedPreferencesError when the value is missing, empty or not binary, or cannot
// be loaded; the preferences then keep what they held.
void LoadSavedPreferences(ITranslationPreferences* preferences, platform::registry::HKEY key,
                          const std::string& valueName);

}  // namespace webgate
