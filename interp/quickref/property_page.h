// A page of the quick-reference sheet. Its controls exist from the start, but like a dialog
// page it initialises itself only when it is first shown; until then its window counts as not
// created, and pages save their settings only once it was.
#pragma once

#include <QString>
#include <QWidget>

#include "interp/quickref/page_services.h"

namespace quickref {

class PropertyPage : public QWidget {
 public:
  PropertyPage(const PageServices& services, QString title, QWidget* parent);

  const QString& Title() const { return title_; }
  bool Created() const { return created_; }

  /// The sheet made this page the active one (initialising it the first time).
  void Activate();
  /// The sheet leaves this page for another one, or closes.
  void Deactivate();
  /// Called for every page when the sheet closes.
  virtual void OnCancel() {}

 protected:
  virtual void OnInitDialog() {}
  virtual void OnSetActive() {}
  virtual void OnKillActive() {}

  PageServices services_;

 private:
  QString title_;
  bool created_ = false;
  bool active_ = false;
};

}  // namespace quickref
