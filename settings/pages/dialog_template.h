// The settings pages' dialogs, laid out as their templates give them: each control with its id,
// kind, text and rectangle in dialog units. Dialog units follow the page font (a quarter of its
// average character width across, an eighth of its height down), so the pages keep their
// proportions whatever font stands in for the one the templates name.
#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>
#include <span>

namespace settings::pages {

enum class ControlKind {
  kGroupBox,
  kRadioButton,     // automatic; radio buttons on one page form one group
  kVerticalSlider,  // a vertical trackbar with a tick per position, its first position at the top
  kLabel,
  kSunkenLabel,  // text centred vertically, in a sunken frame
  kPushButton,
  kDropDownList,  // a combo box without an edit field; the height is that of the open list
};

struct ControlTemplate {
  int id;  // 0: a control the page does not address
  ControlKind kind;
  const char* text;  // UTF-8
  int x, y, width, height;
};

struct DialogTemplate {
  int width, height;  // dialog units
  const char* fontFamily;
  int pointSize;
  std::span<const ControlTemplate> controls;
};

// The font of the pages (the template's family, with a Japanese font of this system behind it).
QFont PageFont(const DialogTemplate& dialog);

// Pixels per dialog unit across and down, for `font`.
struct DialogUnits {
  double x, y;
};
DialogUnits DialogUnitsOf(const QFont& font);

// The page's size in pixels.
QSize DialogPixelSize(const DialogTemplate& dialog);

// Makes the dialog as a child of `parent`: a widget in the page font holding every control, each
// with its id (platform/ui's controlId). A control whose text needs more room than its rectangle
// grows to the right so that nothing is cut off.
QWidget* BuildDialog(QWidget* parent, const DialogTemplate& dialog);

}  // namespace settings::pages
