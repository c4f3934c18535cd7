// The editor view's font: the user's choice kept in the program's profile (section
// "FontManager", value "Font"), and the font dialog that changes it.
#pragma once

#include <QFont>

class QWidget;

namespace platform::ui {
class Profile;
}

namespace editor {

class CFontManager {
 public:
  // Reads the stored choice; without one (or with one Qt cannot read) the font stays unset.
  void Initialize(platform::ui::Profile& profile);
  // Stores the current choice (nothing when none was made).
  void Terminate(platform::ui::Profile& profile) const;
  // The font dialog on the current font (or `current` when none is set); 1 when the user chose
  // a font, 0 otherwise.
  int FontDialog(QWidget* owner, const QFont& current);

  bool HasFont() const { return hasFont_; }
  const QFont& Font() const { return font_; }

 private:
  QFont font_;
  bool hasFont_ = false;
};

}  // namespace editor
