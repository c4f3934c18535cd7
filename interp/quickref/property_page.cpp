/*
 * Pairs the page's hooks: however often the sheet calls Activate or Deactivate, only a real change
 * of state reaches OnSetActive or OnKillActive.
 */
#include "interp/quickref/property_page.h"

namespace quickref {

PropertyPage::PropertyPage(const PageServices& services, QString title, QWidget* parent)
    : QWidget(parent), services_(services), title_(std::move(title)) {}

void PropertyPage::Activate() {
  if (!created_) {
    // Set before the hook runs, so an Activate from within OnInitDialog does not initialise the
    // page again.
    created_ = true;
    OnInitDialog();
  }
  if (active_) return;
  active_ = true;
  OnSetActive();
}

void PropertyPage::Deactivate() {
  if (!active_) return;
  active_ = false;
  OnKillActive();
}

}  // namespace quickref
