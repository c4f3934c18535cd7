/*
 * Moves the focus between a page's controls on Tab and Shift+Tab by walking Qt's focus chain, and
 * leaves other messages to the caller.
 */
#include "settings/pages/dialog_message.h"

#include <QGuiApplication>
#include <QWidget>

namespace settings::pages {

namespace {
constexpr platform::win::UINT kKeyDown = 0x0100;
constexpr platform::win::WPARAM kTab = 0x09;
}  // namespace

bool HandleDialogMessage(QWidget* page, const platform::win::MSG& msg) {
  if (!page || msg.message != kKeyDown || msg.wParam != kTab) return false;
  const bool back = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  QWidget* focus = page->focusWidget();
  // With no focus inside the page, the walk starts from the page itself.
  if (!focus || !page->isAncestorOf(focus)) {
    page->setFocus(Qt::TabFocusReason);
    focus = page;
  }
  // Along the tab chain to the next control of this page that takes focus.
  for (QWidget* w = back ? focus->previousInFocusChain() : focus->nextInFocusChain(); w && w != focus;
       w = back ? w->previousInFocusChain() : w->nextInFocusChain()) {
    if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return true;
    }
  }
  // The chain is a ring, so the walk ends back at its start; Tab still counts as taken.
  return true;
}

}  // namespace settings::pages
