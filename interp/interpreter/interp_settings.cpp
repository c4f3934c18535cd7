/*
 * Copies the settings between the profile and an InterpSettings value, one integer per key.
 * Loading starts from the struct's own defaults and passes each as the fallback, so the defaults
 * stand only in the header.
 */
#include "interp/interpreter/interp_settings.h"

#include "platform/ui/profile.h"

namespace interp {

InterpSettings LoadSettings(const platform::ui::Profile& profile) {
  InterpSettings s;
  s.autoChange = profile.GetInt(kMainOptions, "Auto Change", s.autoChange);
  s.speak = profile.GetInt(kMainOptions, "Speak", s.speak);
  s.size = profile.GetInt(kMainOptions, "Size", s.size);
  s.rect.top = profile.GetInt(kMainOptions, "Dialog Top", s.rect.top);
  s.rect.left = profile.GetInt(kMainOptions, "Dialog Left", s.rect.left);
  s.rect.bottom = profile.GetInt(kMainOptions, "Dialog Bottom", s.rect.bottom);
  s.rect.right = profile.GetInt(kMainOptions, "Dialog Right", s.rect.right);
  return s;
}

bool SaveSettings(platform::ui::Profile& profile, const InterpSettings& s) {
  bool ok = profile.WriteInt(kMainOptions, "Auto Change", s.autoChange);
  // The write stands left of && so that it runs even after an earlier one failed; with ok first,
  // one failure would skip all the later keys.
  ok = profile.WriteInt(kMainOptions, "Speak", s.speak) && ok;
  ok = profile.WriteInt(kMainOptions, "Size", s.size) && ok;
  ok = profile.WriteInt(kMainOptions, "Dialog Top", s.rect.top) && ok;
  ok = profile.WriteInt(kMainOptions, "Dialog Left", s.rect.left) && ok;
  ok = profile.WriteInt(kMainOptions, "Dialog Bottom", s.rect.bottom) && ok;
  ok = profile.WriteInt(kMainOptions, "Dialog Right", s.rect.right) && ok;
  return ok;
}

}  // namespace interp
