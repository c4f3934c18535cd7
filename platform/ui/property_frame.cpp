/*
 * Hosts COM property pages in a tabbed dialog and drives them through their lifetime. Load creates
 * the pages and gives each its site, the objects and a native host window; a page is activated
 * when its tab is first shown. Changes come back through Site and enable the apply button, and
 * ApplyAll then asks the pages which of them are dirty. Release takes the pages down, from done or
 * from the destructor, whichever comes first. A page has the same index in pages_ as its tab.
 */
#include "platform/ui/property_frame.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "platform/com/activation.h"
#include "platform/com/com_object.h"
#include "platform/com/stream.h"
#include "platform/registry/reg_api.h"
#include "platform/ui/native_window.h"
#include "platform/ui/text.h"

namespace platform::ui {

namespace reg = platform::registry;

// The site of one page: tells the frame of the page's changes.
class PropertyFrame::Site final : public com::ComObject<Site, com::IPropertyPageSite> {
 public:
  Site(PropertyFrame* frame, int index) : frame_(frame), index_(index) {}
  // A page may hold its reference to the site longer than the frame lives; after this call a late
  // OnStatusChange only returns S_OK.
  void Detach() { frame_ = nullptr; }
  com::HRESULT OnStatusChange(com::DWORD flags) override {
    if (frame_) frame_->StatusChanged(index_, flags);
    return com::S_OK;
  }
  com::HRESULT GetLocaleID(com::LCID* locale) override {
    if (!locale) return com::E_POINTER;
    *locale = 0x0411;  // Japanese, the suite's language
    return com::S_OK;
  }
  com::HRESULT GetPageContainer(com::IUnknown** container) override {
    if (container) *container = nullptr;
    return com::E_NOTIMPL;
  }
  com::HRESULT TranslateAccelerator(win::MSG*) override { return com::S_FALSE; }

 private:
  PropertyFrame* frame_;
  int index_;
};

// One tab's state. The tab widget takes ownership of host in addTab, while hostWindow belongs to
// the entry and goes with it.
struct PropertyFrame::PageEntry {
  com::CLSID clsid;
  com::ComPtr<com::IPropertyPage> page;
  com::ComPtr<Site> site;
  QWidget* host = nullptr;
  std::unique_ptr<NativeWindow> hostWindow;
  bool active = false;
  bool hasHelp = false;
};

PropertyFrame::PropertyFrame(QWidget* owner, const QString& caption) : QDialog(owner) {
  setWindowTitle(caption);
  tabs_ = new QTabWidget;
  ok_ = new QPushButton(QStringLiteral("OK"));
  cancel_ = new QPushButton(QStringLiteral("キャンセル"));
  apply_ = new QPushButton(QStringLiteral("適用(&A)"));
  help_ = new QPushButton(QStringLiteral("ヘルプ"));
  ok_->setDefault(true);
  apply_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {ok_, cancel_, apply_, help_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (ApplyAll()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyAll(); });
  connect(help_, &QPushButton::clicked, this, &PropertyFrame::ShowHelp);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { ActivatePage(index); });
}

PropertyFrame::~PropertyFrame() { Release(); }

com::IPropertyPage* PropertyFrame::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)]->page.get() : nullptr;
}

com::HRESULT PropertyFrame::Load(const std::vector<com::IUnknown*>& objects,
                                 const std::vector<com::CLSID>& pages) {
  for (const com::CLSID& clsid : pages) {
    auto entry = std::make_unique<PageEntry>();
    entry->clsid = clsid;
    com::HRESULT hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER,
                                            com::IPropertyPage::iid, entry->page.putVoid());
    // Pages loaded before the failure stay in pages_ until Release lets them go.
    if (com::FAILED(hr)) return hr;
    int index = PageCount();
    entry->site = Site::create(this, index);
    entry->page->SetPageSite(entry->site.get());
    std::vector<com::IUnknown*> list(objects);
    hr = entry->page->SetObjects(static_cast<com::ULONG>(list.size()), list.data());
    (void)hr;  // a page that could not read everything still shows what it has
    com::PROPPAGEINFO info{};
    QString title = QStringLiteral("ページ %1").arg(index + 1);
    QSize size(320, 240);
    if (com::SUCCEEDED(entry->page->GetPageInfo(&info))) {
      // The title is copied here because the page's strings are freed below.
      if (info.pszTitle) title = QString::fromUtf16(info.pszTitle);
      if (info.size.cx > 0 && info.size.cy > 0) size = QSize(info.size.cx, info.size.cy);
      entry->hasHelp = info.pszHelpFile != nullptr;
      com::CoTaskMemFree(info.pszTitle);
      com::CoTaskMemFree(info.pszDocString);
      com::CoTaskMemFree(info.pszHelpFile);
    }
    entry->host = new QWidget;
    entry->host->setMinimumSize(size);
    entry->hostWindow = std::make_unique<NativeWindow>(entry->host, "");
    // Stored before addTab, because adding the first tab emits currentChanged and ActivatePage
    // looks the entry up in pages_.
    pages_.push_back(std::move(entry));
    tabs_->addTab(pages_.back()->host, title);
  }
  ActivatePage(tabs_->currentIndex());
  return com::S_OK;
}

void PropertyFrame::ActivatePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  PageEntry& e = *pages_[static_cast<size_t>(index)];
  // Set ahead of the early return, since the help button must follow the current tab even when its
  // page is already active.
  help_->setEnabled(e.hasHelp);
  if (e.active) return;
  QSize size = e.host->minimumSize();
  com::RECT rect{0, 0, size.width(), size.height()};
  // A failed Activate leaves active false, so selecting the tab again retries it.
  e.active = com::SUCCEEDED(e.page->Activate(e.hostWindow->Handle(), &rect, 1));
  if (e.active) e.page->Show(1);
}

void PropertyFrame::StatusChanged(int, com::DWORD flags) {
  if (flags & com::PROPPAGESTATUS_DIRTY) apply_->setEnabled(true);
}

// Stops at the first failure and undoes nothing: if pages 0, 1 and 2 are dirty and 1 fails, 0
// stays applied, tab 1 is shown and 2 is not tried. Call it before Release, which clears the page
// pointers used here.
bool PropertyFrame::ApplyAll() {
  for (int i = 0; i < PageCount(); ++i) {
    com::IPropertyPage* page = Page(i);
    if (page->IsPageDirty() != com::S_OK) continue;
    if (com::FAILED(page->Apply())) {
      tabs_->setCurrentIndex(i);
      return false;
    }
  }
  apply_->setEnabled(false);
  return true;
}

void PropertyFrame::ShowHelp() {
  int index = tabs_->currentIndex();
  if (index < 0 || index >= PageCount()) return;
  PageEntry& e = *pages_[static_cast<size_t>(index)];
  std::string key = "CLSID\\" + e.clsid.str();
  std::string dir;
  reg::HKEY k;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, (key + "\\HelpDir").c_str(), 0, 0, &k) ==
      reg::ERROR_SUCCESS) {
    reg::RegGetString(k, "", &dir);
    reg::RegCloseKey(k);
  }
  // Held in a local so that the pointer stays valid during Help; with no registered folder it is
  // an empty string.
  std::u16string helpDir = FromCp932(dir).toStdU16String();
  e.page->Help(helpDir.c_str());
}

// A second run skips entries whose page is already null. Each page is deactivated while its host
// window still exists, then loses its objects and site before the reference held here is dropped.
void PropertyFrame::Release() {
  for (auto& e : pages_) {
    if (!e->page) continue;
    if (e->active) e->page->Deactivate();
    e->active = false;
    e->page->SetObjects(0, nullptr);
    e->page->SetPageSite(nullptr);
    e->site->Detach();
    e->page = nullptr;
  }
}

void PropertyFrame::done(int code) {
  Release();
  QDialog::done(code);
}

com::HRESULT OleCreatePropertyFrame(win::HWND owner, com::UINT x, com::UINT y, const com::OLECHAR* caption,
                                    com::ULONG objectCount, com::IUnknown** objects, com::ULONG pageCount,
                                    const com::CLSID* pages, com::LCID, com::DWORD, void*) {
  if ((objectCount && !objects) || (pageCount && !pages)) return com::E_POINTER;
  // An owner that is not a native window of this process gives null, and x and y are then screen
  // coordinates.
  QWidget* ownerWidget = owner == win::HWND_NULL ? nullptr : NativeWindow::WidgetOf(owner);
  PropertyFrame frame(ownerWidget, caption ? QString::fromUtf16(caption) : QString());
  com::HRESULT hr = frame.Load(std::vector<com::IUnknown*>(objects, objects + objectCount),
                               std::vector<com::CLSID>(pages, pages + pageCount));
  if (com::FAILED(hr)) return hr;
  QPoint at(static_cast<int>(x), static_cast<int>(y));
  frame.move(ownerWidget ? ownerWidget->mapToGlobal(at) : at);
  frame.exec();
  return com::S_OK;
}

}  // namespace platform::ui
