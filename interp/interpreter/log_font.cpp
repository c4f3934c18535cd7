/*
 * Builds the log's font from the stored face and size, and stores a newly confirmed choice for the
 * next start. Face names are code page 932 in the profile and UTF-8 for Qt, so both directions
 * convert.
 */
#include "interp/interpreter/log_font.h"

#include "interp/interpreter/interp_settings.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/profile.h"

namespace interp {

namespace {

constexpr const char* kFontSection = "Log Font";

QFont DefaultLogFont() {
  QFont font(QString::fromUtf8("ＭＳ ゴシック"), 10);
  font.setFamilies({QString::fromUtf8("ＭＳ ゴシック"), "Noto Sans Mono CJK JP", "Noto Sans CJK JP"});
  return font;
}

}  // namespace

QFont CFontManager::FMInitialize() const {
  const platform::ui::Profile profile(kProfileName);
  const std::string face = profile.GetString(kFontSection, "Face", "");
  const int points = profile.GetInt(kFontSection, "Points", 0);
  // Sizes 4 to 96 are accepted; a missing size reads as 0 and so leads to the default too.
  if (face.empty() || points < 4 || points > 96) return DefaultLogFont();
  QFont font(QString::fromStdString(platform::text::Cp932ToUtf8(face)), points);
  font.setFamilies({font.family(), "Noto Sans Mono CJK JP", "Noto Sans CJK JP"});
  return font;
}

bool CFontManager::FMChooseFont(QWidget* owner, const QFont& current, QFont* chosen) {
  QFont font = current;
  if (!platform::ui::CommonDialogs::Current().ChooseFont(owner, QString::fromUtf8("フォントの変更"), &font))
    return false;
  platform::ui::Profile profile(kProfileName);
  profile.WriteString(kFontSection, "Face", platform::text::Utf8ToCp932(font.family().toStdString()));
  // pointSize() is -1 for a font sized in pixels; 10 is stored then.
  profile.WriteInt(kFontSection, "Points", font.pointSize() > 0 ? font.pointSize() : 10);
  *chosen = font;
  return true;
}

}  // namespace interp
