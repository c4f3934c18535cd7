/*
 * Connects a property frame's COM calls to one Qt widget. Activate creates the widget inside the
 * frame's window, Show and Move work only while it exists, and Deactivate destroys it; the page
 * can then be activated again. The site, the objects and the dirty flag outlive the widget, so
 * SetObjects and GetPageInfo may come before Activate.
 */
#include "platform/ui/property_page.h"

#include <cstring>

#include "platform/com/stream.h"
#include "platform/ui/help.h"
#include "platform/ui/native_window.h"

namespace platform::ui {

com::OLECHAR* TaskString(const QString& text) {
  if (text.isEmpty()) return nullptr;
  size_t bytes = (static_cast<size_t>(text.size()) + 1) * sizeof(com::OLECHAR);
  auto* s = static_cast<com::OLECHAR*>(com::CoTaskMemAlloc(bytes));
  if (!s) return nullptr;
  // The copy leaves out the terminator, which is written after it: "ab" takes three units, two
  // copied and one set to 0.
  std::memcpy(s, text.utf16(), bytes - sizeof(com::OLECHAR));
  s[text.size()] = 0;
  return s;
}

PropertyPageImpl::~PropertyPageImpl() { delete page_.data(); }

com::HRESULT PropertyPageImpl::SetPageSite(com::IPropertyPageSite* site) {
  site_ = com::ComPtr<com::IPropertyPageSite>(site);
  return com::S_OK;
}

com::HRESULT PropertyPageImpl::Activate(win::HWND parent, const com::RECT* rect, com::BOOL) {
  QWidget* host = NativeWindow::WidgetOf(parent);
  if (!host) return com::E_INVALIDARG;
  if (page_) return com::E_UNEXPECTED;
  page_ = CreatePage(host);
  if (!page_) return com::E_FAIL;
  if (rect) Move(rect);
  page_->show();
  return com::S_OK;
}

com::HRESULT PropertyPageImpl::Deactivate() {
  // page_ is a QPointer and turns null when the widget dies, here or with its parent, so a second
  // Deactivate deletes null and still succeeds.
  delete page_.data();
  return com::S_OK;
}

QSize PropertyPageImpl::PageSize() const {
  if (page_) return page_->sizeHint();
  return QSize(320, 240);
}

com::HRESULT PropertyPageImpl::GetPageInfo(com::PROPPAGEINFO* info) {
  if (!info) return com::E_POINTER;
  QSize size = PageSize();
  info->cb = sizeof(com::PROPPAGEINFO);
  info->pszTitle = TaskString(Title());
  info->size = {size.width(), size.height()};
  info->pszDocString = TaskString(DocString());
  info->pszHelpFile = TaskString(HelpFile());
  info->dwHelpContext = 0;
  return com::S_OK;
}

com::HRESULT PropertyPageImpl::SetObjects(com::ULONG count, com::IUnknown** objects) {
  if (count && !objects) return com::E_POINTER;
  objects_.clear();
  for (com::ULONG i = 0; i < count; ++i) objects_.emplace_back(objects[i]);
  // An empty set only drops the old objects; OnObjectsSet is not asked to load from nothing.
  if (count == 0) return com::S_OK;
  return OnObjectsSet();
}

com::HRESULT PropertyPageImpl::Show(com::UINT cmdShow) {
  if (!page_) return com::E_UNEXPECTED;
  page_->setVisible(cmdShow != 0);
  return com::S_OK;
}

com::HRESULT PropertyPageImpl::Move(const com::RECT* rect) {
  if (!rect) return com::E_POINTER;
  if (!page_) return com::E_UNEXPECTED;
  // A left edge of 10 and a right edge of 110 give a width of 100.
  page_->setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return com::S_OK;
}

com::HRESULT PropertyPageImpl::Help(const com::OLECHAR* helpDir) {
  QString file = HelpFile();
  if (file.isEmpty()) return com::E_NOTIMPL;
  QString dir = helpDir ? QString::fromUtf16(helpDir) : QString();
  WinHelp(page_, dir.isEmpty() ? file : dir + '\\' + file, HELP_FORCEFILE);
  return com::S_OK;
}

void PropertyPageImpl::SetDirty(bool dirty) {
  // Taken before dirty_ is overwritten; SetDirty(false) arms the notice again.
  bool first = dirty && !dirty_;
  dirty_ = dirty;
  if (first && site_) site_->OnStatusChange(com::PROPPAGESTATUS_DIRTY | com::PROPPAGESTATUS_VALIDATE);
}

}  // namespace platform::ui
