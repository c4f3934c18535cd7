// The log's font: the font manager the log asks for its first character format and for a font
// choice. The chosen font is kept in the interpreter's profile (section "Log Font": "Face" and
// "Points"), so the next start shows the log in it.
#pragma once

#include <QFont>

class QWidget;

namespace interp {

class CFontManager {
 public:
  /// The font to start with: the stored one, else "ＭＳ ゴシック" 10 pt (Noto Sans CJK behind it).
  QFont FMInitialize() const;
  /// The font dialog over `current`; true with *chosen filled and stored when the user confirmed.
  bool FMChooseFont(QWidget* owner, const QFont& current, QFont* chosen);
  void FMTerminate() {}
};

}  // namespace interp
