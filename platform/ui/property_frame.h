// The property frame: a modal dialog with a tab per property page that COM creates (the pages'
// classes live in their servers), over a set of objects. Each page gets a site, the objects and a
// window to live in; "適用(&A)" is enabled once a page reports a change and applies every changed
// page; OK applies and closes unless a page's Apply fails (that page is shown again); Cancel
// closes without applying; "ヘルプ" asks the current page for help, with the help folder of its
// class (HKEY_CLASSES_ROOT\CLSID\{...}\HelpDir) when one is registered.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "platform/com/property_pages.h"
#include "platform/com/unknown.h"

class QPushButton;
class QTabWidget;

namespace platform::ui {

class NativeWindow;

class PropertyFrame : public QDialog {
  Q_OBJECT

 public:
  PropertyFrame(QWidget* owner, const QString& caption);
  ~PropertyFrame() override;

  // Creates the pages (in order) for the objects; the first failure is the answer.
  com::HRESULT Load(const std::vector<com::IUnknown*>& objects, const std::vector<com::CLSID>& pages);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  com::IPropertyPage* Page(int index) const;
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* HelpButton() const { return help_; }

  // Applies every changed page; false (and that page shown) when one fails.
  bool ApplyAll();

 private:
  struct PageEntry;
  class Site;
  void ActivatePage(int index);
  void StatusChanged(int index, com::DWORD flags);
  void ShowHelp();
  void Release();
  void done(int code) override;

  QTabWidget* tabs_;
  QPushButton *ok_, *cancel_, *apply_, *help_;
  std::vector<std::unique_ptr<PageEntry>> pages_;
};

// The frame in the shape the programs call it: owner window (may be HWND_NULL), position (in the
// owner's coordinates, or the screen's without one), caption, objects and page classes; runs it
// modally. The answer is S_OK however the user closed it, or the failure of a page's creation.
com::HRESULT OleCreatePropertyFrame(win::HWND owner, com::UINT x, com::UINT y, const com::OLECHAR* caption,
                                    com::ULONG objectCount, com::IUnknown** objects, com::ULONG pageCount,
                                    const com::CLSID* pages, com::LCID locale, com::DWORD reserved,
                                    void* reserved2);

}  // namespace platform::ui
