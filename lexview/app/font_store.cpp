/*
 * Reads and writes fonts in the profile's settings section as Qt font strings, and lets the user
 * pick one.
 */
#include "lexview/app/font_store.h"

#include "lexview/settings_names.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/profile.h"

namespace lexview {

QFont LoadFont(const platform::ui::Profile& profile, const std::string& name, const QFont& fallback) {
  const std::string stored = profile.GetString(kSettingsSection, name, "");
  QFont font = fallback;
  // Returns the fallback itself, not font, which a failed parse may have altered.
  if (stored.empty() || !font.fromString(QString::fromStdString(stored))) return fallback;
  return font;
}

bool StoreFont(platform::ui::Profile& profile, const std::string& name, const QFont& font) {
  return profile.WriteString(kSettingsSection, name, font.toString().toStdString());
}

bool ChooseFont(QWidget* owner, QFont& font) {
  // The dialog works on a copy, so cancelling leaves the caller's font untouched.
  QFont chosen = font;
  if (!platform::ui::CommonDialogs::Current().ChooseFont(owner, QStringLiteral("フォント"), &chosen))
    return false;
  font = chosen;
  return true;
}

}  // namespace lexview
