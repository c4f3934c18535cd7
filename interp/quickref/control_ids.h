// Controls carry the ids their pages are known by (property "controlId"), so the pages' code
// and tests name them as the dialog templates do; and dialog units become pixels as in a page
// laid out with the system's dialog font.
#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

namespace quickref {

inline constexpr int DuX(int du) { return du * 3 / 2; }
inline constexpr int DuY(int du) { return du * 13 / 8; }

template <class W>
W* WithId(W* widget, int id) {
  widget->setProperty("controlId", id);
  return widget;
}

/// The control of `id` among the children of `parent`, or null.
template <class W = QWidget>
W* FindControl(const QWidget* parent, int id) {
  for (W* w : parent->findChildren<W*>())
    if (w->property("controlId").toInt() == id) return w;
  return nullptr;
}

}  // namespace quickref
