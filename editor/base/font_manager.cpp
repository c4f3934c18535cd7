/*
 * Carries the chosen font between the profile, as Qt's font string in code page 932, and the font
 * dialog. Initialize comes before the dialog is used, and Terminate stores the result.
 */
#include "editor/base/font_manager.h"

#include "platform/ui/common_dialogs.h"
#include "platform/ui/profile.h"
#include "platform/ui/text.h"

namespace editor {

namespace {
constexpr char kSection[] = "FontManager";
constexpr char kEntry[] = "Font";
}  // namespace

void CFontManager::Initialize(platform::ui::Profile& profile) {
  const std::string stored = profile.GetString(kSection, kEntry, "");
  QFont font;
  hasFont_ = !stored.empty() && font.fromString(platform::ui::FromCp932(stored));
  if (hasFont_) font_ = font;
}

void CFontManager::Terminate(platform::ui::Profile& profile) const {
  // With no font set nothing is written, so an existing entry is left as it is.
  if (hasFont_) profile.WriteString(kSection, kEntry, platform::ui::ToCp932(font_.toString()));
}

int CFontManager::FontDialog(QWidget* owner, const QFont& current) {
  // The dialog edits a copy, so cancelling leaves font_ unchanged.
  QFont font = hasFont_ ? font_ : current;
  if (!platform::ui::CommonDialogs::Current().ChooseFont(owner, QString(), &font)) return 0;
  font_ = font;
  hasFont_ = true;
  return 1;
}

}  // namespace editor
