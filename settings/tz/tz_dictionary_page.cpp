/*
 * Lets the user choose or release two technical dictionary files and stores their paths in the
 * settings objects. OnObjectsSet loads both paths from the first usable object into path1_ and
 * path2_, and CreatePage shows them by display name, so the objects have to be set first for the
 * labels to show stored paths. OnChoose and OnRelease change only these two members and mark the
 * page dirty. Apply then puts both paths into the settings objects and saves them.
 */
#include "settings/tz/tz_dictionary_page.h"

#include <QPushButton>

#include "platform/text/bstr.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "settings/pages/dialog_message.h"
#include "settings/pages/dialog_template.h"
#include "settings/pages/page_objects.h"
#include "settings/pages/path_display_name.h"

namespace tzsettings {

namespace {

using platform::text::Bstr;
using settings::pages::ControlKind;
using settings::pages::ControlTemplate;
using SdcPage = TZDictionarySelectionPage;

// Dialog 111.
constexpr ControlTemplate kDictionaryControls[] = {
    {SdcPage::kChoose1, ControlKind::kPushButton, "専門辞書１(&1)...", 20, 12, 56, 14},
    {SdcPage::kRelease1, ControlKind::kPushButton, "解除(&3)", 166, 12, 32, 14},
    {SdcPage::kChoose2, ControlKind::kPushButton, "専門辞書２(&2)...", 20, 33, 56, 14},
    {SdcPage::kRelease2, ControlKind::kPushButton, "解除(&4)", 166, 33, 32, 14},
    {SdcPage::kName1, ControlKind::kSunkenLabel, "専門用語１", 81, 12, 80, 12},
    {SdcPage::kName2, ControlKind::kSunkenLabel, "専門用語２", 81, 34, 80, 12},
};
// PageSize and CreatePage both work from this template, so the reported size and the dialog built
// cannot drift apart.
constexpr settings::pages::DialogTemplate kDictionaryDialog{220, 110, "ＭＳ Ｐゴシック", 9,
                                                            kDictionaryControls};

QString SdcTextOf(const Bstr& b) {
  return QString::fromUtf16(b.View().data(), static_cast<qsizetype>(b.Length()));
}
// The length is passed along because it, and not a terminator, decides where the text ends. The
// cast only changes the pointer type: both types are 16 bits wide.
Bstr SdcBstrOf(const QString& s) {
  return Bstr(
      std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())));
}

}  // namespace

QString TZDictionarySelectionPage::Title() const { return QString::fromUtf8("和英専門辞書"); }

QSize TZDictionarySelectionPage::PageSize() const {
  return settings::pages::DialogPixelSize(kDictionaryDialog);
}

// Only the first object that offers ITZProperties is read; others are skipped, and E_NOINTERFACE
// is returned when none offers it. A getter that fails leaves the path held so far.
HRESULT TZDictionarySelectionPage::OnObjectsSet() {
  SetDirty(false);
  for (const auto& object : Objects()) {
    auto settings = settings::pages::SettingsOf<ITZProperties>(object);
    if (!settings) continue;
    settings->LoadDictProperties();
    Bstr path;
    if (SUCCEEDED(settings->get_SD1Path(path.Receive()))) path1_ = SdcTextOf(path);
    if (SUCCEEDED(settings->get_SD2Path(path.Receive()))) path2_ = SdcTextOf(path);
    return S_OK;
  }
  return E_NOINTERFACE;
}

QWidget* TZDictionarySelectionPage::CreatePage(QWidget* parent) {
  QWidget* page = settings::pages::BuildDialog(parent, kDictionaryDialog);
  // The dialog is the context of each connection, so the connections end with it. The handlers
  // capture this, so the page object must live as long as the dialog can be clicked.
  const auto wire = [&](int id, auto handler) {
    QObject::connect(platform::ui::FindControlAs<QPushButton>(page, id), &QPushButton::clicked, page,
                     handler);
  };
  wire(kChoose1, [this] { OnChoose(1); });
  wire(kChoose2, [this] { OnChoose(2); });
  wire(kRelease1, [this] { OnRelease(1); });
  wire(kRelease2, [this] { OnRelease(2); });
  // The names replace the template's placeholders as soon as the dialog is made.
  platform::ui::SetControlText(page, kName1, settings::pages::DisplayNameOfPath(path1_));
  platform::ui::SetControlText(page, kName2, settings::pages::DisplayNameOfPath(path2_));
  return page;
}

void TZDictionarySelectionPage::ShowName(int slot) {
  // Without a dialog there is no label to update; CreatePage will show the current path.
  if (!Page()) return;
  platform::ui::SetControlText(Page(), slot == 1 ? kName1 : kName2,
                               settings::pages::DisplayNameOfPath(Path(slot)));
}

void TZDictionarySelectionPage::OnChoose(int slot) {
  platform::ui::FileDialogRequest request;
  request.open = true;
  request.filter = QString::fromUtf8("専門辞書(*.sdc)|*.sdc||");
  request.flags = platform::ui::OFN_FILEMUSTEXIST | platform::ui::OFN_HIDEREADONLY;
  const platform::ui::FileDialogResult chosen =
      platform::ui::CommonDialogs::Current().ChooseFile(Page(), request);
  // A cancelled dialog or an empty path changes neither the slot nor the dirty state.
  if (!chosen.ok || chosen.Path().isEmpty()) return;
  (slot == 1 ? path1_ : path2_) = chosen.Path();
  ShowName(slot);
  SetDirty();
}

void TZDictionarySelectionPage::OnRelease(int slot) {
  QString& path = slot == 1 ? path1_ : path2_;
  // Releasing an empty slot is no change, so it must not enable Apply.
  if (path.isEmpty()) return;
  path.clear();
  ShowName(slot);
  SetDirty();
}

// The order matters: both puts precede the save, and the dirty flag is cleared last. If path 2 has
// 260 characters, its put fails and the method returns before that object is saved, with the page
// still dirty.
HRESULT TZDictionarySelectionPage::Apply() {
  if (!Dirty()) return S_OK;
  for (const auto& settings : settings::pages::SettingsObjects<ITZProperties>(Objects())) {
    // A path the settings object cannot keep (too long for the engine server) keeps the page
    // changed, and nothing of it is saved.
    if (HRESULT hr = settings->put_SD1Path(SdcBstrOf(path1_).Get()); FAILED(hr)) return hr;
    if (HRESULT hr = settings->put_SD2Path(SdcBstrOf(path2_).Get()); FAILED(hr)) return hr;
    if (HRESULT hr = settings->SaveDictProperties(); FAILED(hr)) return hr;
  }
  SetDirty(false);
  return S_OK;
}

// S_OK tells the caller that the message was used up here; S_FALSE, also given for a null message,
// leaves it to be handled elsewhere.
HRESULT TZDictionarySelectionPage::TranslateAccelerator(platform::win::MSG* msg) {
  return msg && settings::pages::HandleDialogMessage(Page(), *msg) ? S_OK : S_FALSE;
}

}  // namespace tzsettings
