/*
 * Switches a field between composed input and plain keys by changing its hints and its
 * input-method attribute together; IsInputMethodOpen reads back the attribute alone.
 */
#include "platform/desktop/qt/input_method.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace platform::desktop {

void SetInputMethodOpen(QWidget* field, bool open) {
  if (!field) return;
  Qt::InputMethodHints hints = field->inputMethodHints() & ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
  if (!open) hints |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
  field->setInputMethodHints(hints);
  field->setAttribute(Qt::WA_InputMethodEnabled, open);
  // Qt queries the focused widget, so just that one needs telling at once.
  if (field->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

bool IsInputMethodOpen(const QWidget* field) {
  return field && field->testAttribute(Qt::WA_InputMethodEnabled);
}

}  // namespace platform::desktop
