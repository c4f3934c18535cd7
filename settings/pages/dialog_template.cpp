#include "settings/pages/dialog_template.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "platform/ui/dialog.h"

namespace settings::pages {

QFont PageFont(const DialogTemplate& dialog) {
  QFont font;
  font.setFamilies({QString::fromUtf8(dialog.fontFamily), "Noto Sans CJK JP", "IPAPGothic", "VL PGothic"});
  font.setPointSize(dialog.pointSize);
  return font;
}

DialogUnits DialogUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  // The average width of the Latin letters, as the dialog manager measures it.
  const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double baseX = std::max(1, (letters + 26) / 52);
  const double baseY = std::max(1, metrics.height());
  return {baseX / 4.0, baseY / 8.0};
}

QSize DialogPixelSize(const DialogTemplate& dialog) {
  const DialogUnits units = DialogUnitsOf(PageFont(dialog));
  return QSize(static_cast<int>(std::lround(dialog.width * units.x)),
               static_cast<int>(std::lround(dialog.height * units.y)));
}

namespace {

QWidget* MakeControl(QWidget* page, const ControlTemplate& c) {
  const QString text = QString::fromUtf8(c.text ? c.text : "");
  switch (c.kind) {
    case ControlKind::kGroupBox:
      return new QGroupBox(text, page);
    case ControlKind::kRadioButton:
      return new QRadioButton(text, page);
    case ControlKind::kVerticalSlider: {
      auto* slider = new QSlider(Qt::Vertical, page);
      slider->setTickPosition(QSlider::TicksRight);
      slider->setTickInterval(1);
      slider->setPageStep(1);
      // The first position at the top, and Up moves towards it.
      slider->setInvertedAppearance(true);
      slider->setInvertedControls(true);
      return slider;
    }
    case ControlKind::kLabel:
      return new QLabel(text, page);
    case ControlKind::kSunkenLabel: {
      auto* label = new QLabel(text, page);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      return label;
    }
    case ControlKind::kPushButton:
      return new QPushButton(text, page);
    case ControlKind::kDropDownList:
      return new QComboBox(page);
  }
  return nullptr;
}

// A label's mnemonic ("省略時の主語(&B)") goes to the control to its right on the same line, as the
// user reads the dialog.
void GiveLabelsTheirControls(QWidget* page) {
  const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!label || label->frameShape() != QFrame::NoFrame || !label->text().contains('&')) continue;
    const QRect l = label->geometry();
    QWidget* best = nullptr;
    for (QWidget* other : children) {
      const QRect o = other->geometry();
      if (other == label || !(other->focusPolicy() & Qt::TabFocus) || o.left() <= l.left() ||
          o.bottom() < l.top() || o.top() > l.bottom())
        continue;
      if (!best || o.left() < best->geometry().left()) best = other;
    }
    if (best) label->setBuddy(best);
  }
}

}  // namespace

QWidget* BuildDialog(QWidget* parent, const DialogTemplate& dialog) {
  auto* page = new QWidget(parent);
  page->setFont(PageFont(dialog));
  const DialogUnits units = DialogUnitsOf(page->font());
  const auto px = [](int dlu, double unit) { return static_cast<int>(std::lround(dlu * unit)); };
  page->resize(px(dialog.width, units.x), px(dialog.height, units.y));
  for (const ControlTemplate& c : dialog.controls) {
    QWidget* w = MakeControl(page, c);
    if (!w) continue;
    if (c.id) platform::ui::SetControlId(w, c.id);
    QRect r(px(c.x, units.x), px(c.y, units.y), px(c.width, units.x), px(c.height, units.y));
    switch (c.kind) {
      case ControlKind::kDropDownList:
        // The template's height is the open list's; the closed box is as high as its font needs.
        r.setHeight(w->sizeHint().height());
        break;
      case ControlKind::kRadioButton:
      case ControlKind::kLabel:
      case ControlKind::kPushButton:
        r.setWidth(std::max(r.width(), w->sizeHint().width()));
        r.setHeight(std::max(r.height(), w->sizeHint().height()));
        // Grown around the template's middle, so that a row keeps its line.
        r.moveTop(px(c.y, units.y) + (px(c.height, units.y) - r.height()) / 2);
        break;
      default:
        break;
    }
    w->setGeometry(r);
    // Group boxes frame what the template lists after or before them; they stay underneath.
    if (c.kind == ControlKind::kGroupBox) w->lower();
  }
  GiveLabelsTheirControls(page);
  return page;
}

}  // namespace settings::pages
