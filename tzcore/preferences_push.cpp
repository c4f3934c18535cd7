/*
 * Carries settings to the engine library and reads them back, looking up TransSet2 and SenmonDic2
 * through the binding at each use. ApplyChangedPreferences joins the two sides: it looks at the
 * settings library's update flags, pushes what changed and lowers the flags.
 */
#include "tzcore/preferences_push.h"

#include "settings/tz/tz_preference_store.h"

namespace tzcore {

std::optional<wmengine::Settings> CurrentSettings(EngineBinding& binding) {
  auto set = binding.Find<TransSet2Fn>("TransSet2");
  // A null argument asks for the current record without handing over a new one; the caller gets a
  // copy, not the library's pointer.
  const wmengine::Settings* current = set ? set(nullptr) : nullptr;
  if (!current) return std::nullopt;
  return *current;
}

bool ApplySettings(EngineBinding& binding, const wmengine::Settings& settings) {
  auto set = binding.Find<TransSet2Fn>("TransSet2");
  return set && set(&settings) != nullptr;
}

wmengine::Settings SettingsOf(int syugo, int kansi, int ukemi) {
  wmengine::Settings s;
  // The record keeps these in eight bits, so values outside -128..127 do not survive the cast.
  s.syugo = static_cast<std::int8_t>(syugo);
  s.kansi = static_cast<std::int8_t>(kansi);
  s.ukemi = static_cast<std::int8_t>(ukemi);
  s.ujFlag = 0;
  s.ujActive = 1;
  s.tkFlag = 0;
  s.transTime = 111;
  return s;
}

bool ApplyChangedPreferences(EngineBinding& binding) {
  bool ok = true;
  if (tzsettings::IsTranslationPreferenceUpdated()) {
    tzsettings::TranslationPreference p;
    tzsettings::ReadTranslationPreferences(&p);
    // A failure is only remembered, so the dictionaries below still get their turn.
    if (!ApplySettings(binding, SettingsOf(p.syugo, p.kansi, p.ukemi))) ok = false;
    tzsettings::SetTranslationPreferenceUpdateFlag(false);
  }
  if (tzsettings::IsDictionaryPreferenceUpdated()) {
    auto senmon = binding.Find<SenmonDic2Fn>("SenmonDic2");
    for (int n = 1; n <= 2; ++n) {
      auto path = tzsettings::ReadSenmonDictionaryPath(n);
      // An unset path goes over as null, the same call that ResetSenmonDictionary makes; an answer
      // of 0 is no failure.
      if (!senmon || senmon(static_cast<std::int16_t>(n), path ? path->c_str() : nullptr) < 0) ok = false;
    }
    tzsettings::SetDictionaryPreferenceUpdateFlag(false);
  }
  return ok;
}

}  // namespace tzcore
