// The world quick reference's sheet: four pages (world clock, weights and measures, calendar,
// currency) in a window without Apply or Help buttons. It opens where it was last closed, on
// the page that was active, answers F1 with the active page's help, and saves the pages'
// settings and its place when it closes.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "interp/quickref/page_services.h"
#include "interp/quickref/sheet_settings.h"

class QTabWidget;
class QToolButton;

namespace quickref {

class PropertyPage;
class CWorldTime;
class CMeasuresPage;
class CNewMeasurePage;
class NewCurrencyPage;

class CConverter : public QDialog {
 public:
  CConverter(const PageServices& services, QWidget* parent = nullptr);

  /// Restores the stored place (centred when none is stored) and activates the stored page.
  void InitSheet();
  int GetActiveIndex() const;
  void SetActivePage(int index);
  PropertyPage* Page(int index) const { return pages_[index]; }
  CWorldTime* WorldTime() const { return worldTime_; }
  CMeasuresPage* Measures() const { return measures_; }
  CNewMeasurePage* Calendar() const { return calendar_; }
  NewCurrencyPage* Currency() const { return currency_; }

  /// The help of the active page: the program's folder + the page's help file.
  void OnHelp();
  /// The about box (template 100: the about picture, closed by a click).
  void OnAbout();
  /// Command 32772: closes the sheet once the current event is done.
  void PostClose();

  /// Called after the close sequence has run (the application stops being under user control).
  std::function<void()> onClosed;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override { close(); }
  void showEvent(QShowEvent* event) override;

 private:
  void PageChanged(int index);
  SheetPlacement CurrentPlacement() const;

  PageServices services_;
  QTabWidget* tabs_;
  CWorldTime* worldTime_;
  CMeasuresPage* measures_;
  CNewMeasurePage* calendar_;
  NewCurrencyPage* currency_;
  std::array<PropertyPage*, kPageCount> pages_{};
  int activePage_ = -1;
  bool closing_ = false;
};

}  // namespace quickref
