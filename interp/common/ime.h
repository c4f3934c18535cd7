// Switching the input method of a field: open in native, full-width mode for Japanese input,
// closed for numbers and English. Qt offers no direct control of the X input method's modes,
// so the state is kept on the widget (dynamic properties "imeOpen" and "imeConversion") and
// the widget's input-method attribute and hints follow it, which the input method honours.
#pragma once

class QWidget;

namespace interp {

inline constexpr unsigned kImeNative = 0x1;
inline constexpr unsigned kImeFullShape = 0x8;

/// Opens the input method of `window` (when it is closed, and notes that this program opened
/// it) and adds the native and full-shape modes to its conversion mode. 0 when the window has
/// no input context (none, or one that takes no keyboard focus), else 1.
int ImeOpenNative(QWidget* window);
/// Closes the input method of `window` when it is open. 0 when there is no input context.
int ImeClose(QWidget* window);
/// Whether the last open was done by this program and not yet undone by a close.
bool ImeOpenedByProgram();

/// The state as ImeOpenNative and ImeClose keep it.
bool ImeIsOpen(const QWidget* window);
unsigned ImeConversion(const QWidget* window);

}  // namespace interp
