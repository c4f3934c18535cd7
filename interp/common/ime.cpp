/*
 * Keeps each widget's input-method state in its dynamic properties and passes it on to Qt. Opening
 * and closing first turn away a window that is null or takes no focus, then update the properties,
 * and last let Apply derive the attribute and hints.
 */
#include "interp/common/ime.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariant>
#include <QWidget>

namespace interp {
namespace {

// One flag for the whole program, not per widget; only a real change from closed to open sets it.
bool programOpened = false;

bool HasInputContext(const QWidget* window) { return window && window->focusPolicy() != Qt::NoFocus; }

void Apply(QWidget* window, bool open) {
  window->setAttribute(Qt::WA_InputMethodEnabled, open);
  window->setInputMethodHints(open ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  // Only the focused widget feeds the input method, so there is nothing to refresh for the others.
  if (window->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

}  // namespace

bool ImeIsOpen(const QWidget* window) { return window && window->property("imeOpen").toBool(); }

unsigned ImeConversion(const QWidget* window) {
  return window ? window->property("imeConversion").toUInt() : 0;
}

int ImeOpenNative(QWidget* window) {
  if (!HasInputContext(window)) return 0;
  if (!ImeIsOpen(window)) {
    window->setProperty("imeOpen", true);
    programOpened = true;
  }
  // The sentence mode is not ours to change; the conversion mode gains native and full shape.
  window->setProperty("imeConversion", ImeConversion(window) | kImeNative | kImeFullShape);
  Apply(window, true);
  return 1;
}

int ImeClose(QWidget* window) {
  if (!HasInputContext(window)) return 0;
  if (ImeIsOpen(window)) {
    window->setProperty("imeOpen", false);
    programOpened = false;
  }
  Apply(window, false);
  return 1;
}

bool ImeOpenedByProgram() { return programOpened; }

}  // namespace interp
