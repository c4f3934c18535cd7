// The standard part of a property page built on Qt: the page site, the objects, the page's
// widget made as a child of the frame's window on Activate and dropped on Deactivate, the page
// information, showing and moving, the dirty flag (the site hears of the first change after a
// load or an Apply) and help through the page's help file. A page class adds its widget, its
// texts and Apply:
//
//   class PolitenessPage : public com::ComObject<PolitenessPage, ui::PropertyPageImpl> {
//     QWidget* CreatePage(QWidget* parent) override;  // setupUi of its .ui file
//     QString Title() const override { return "翻訳"; }
//     com::HRESULT Apply() override;                   // writes when Dirty(), then SetDirty(false)
//   };
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/com/property_pages.h"
#include "platform/com/unknown.h"

namespace platform::ui {

class PropertyPageImpl : public com::IPropertyPage {
 public:
  using Interface = com::IPropertyPage;

  com::HRESULT SetPageSite(com::IPropertyPageSite* site) override;
  com::HRESULT Activate(win::HWND parent, const com::RECT* rect, com::BOOL modal) override;
  com::HRESULT Deactivate() override;
  com::HRESULT GetPageInfo(com::PROPPAGEINFO* info) override;
  com::HRESULT SetObjects(com::ULONG count, com::IUnknown** objects) override;
  com::HRESULT Show(com::UINT cmdShow) override;
  com::HRESULT Move(const com::RECT* rect) override;
  com::HRESULT IsPageDirty() override { return dirty_ ? com::S_OK : com::S_FALSE; }
  // Opens the page's help file from `helpDir` (its folder) with HELP_FORCEFILE.
  com::HRESULT Help(const com::OLECHAR* helpDir) override;
  com::HRESULT TranslateAccelerator(win::MSG*) override { return com::S_FALSE; }

 protected:
  PropertyPageImpl() = default;
  virtual ~PropertyPageImpl();

  // The page's widget (its layout from its .ui file), a child of `parent`.
  virtual QWidget* CreatePage(QWidget* parent) = 0;
  virtual QString Title() const = 0;
  virtual QString DocString() const { return {}; }
  virtual QString HelpFile() const { return {}; }
  // The page's size in pixels; by default its widget's size hint.
  virtual QSize PageSize() const;
  // After SetObjects kept the objects: load the page's state (its answer is SetObjects').
  virtual com::HRESULT OnObjectsSet() { return com::S_OK; }

  // Marks the page changed: the first change tells the site DIRTY | VALIDATE.
  void SetDirty(bool dirty = true);
  bool Dirty() const { return dirty_; }
  const std::vector<com::ComPtr<com::IUnknown>>& Objects() const { return objects_; }
  com::IPropertyPageSite* Site() const { return site_.get(); }
  QWidget* Page() const { return page_; }

 private:
  com::ComPtr<com::IPropertyPageSite> site_;
  std::vector<com::ComPtr<com::IUnknown>> objects_;
  QPointer<QWidget> page_;
  bool dirty_ = false;
};

// Duplicates a string for a PROPPAGEINFO (CoTaskMemAlloc; null for an empty one).
com::OLECHAR* TaskString(const QString& text);

}  // namespace platform::ui
