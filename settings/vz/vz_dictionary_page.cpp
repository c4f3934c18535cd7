/*
 * Keeps the dictionary paths in memory between OnObjectsSet, which reads them from the first
 * settings object it can use, and Apply, which writes one rebuilt list to each settings object.
 * The buttons change only the two technical paths, refresh a label and set the dirty flag; the
 * settings see nothing before Apply. The user, system and further technical paths are carried
 * along because writing the array replaces the whole list. OnObjectsSet has to run before
 * CreatePage for the labels to start with the loaded names.
 */
#include "settings/vz/vz_dictionary_page.h"

#include <QLabel>
#include <QPushButton>

#include "platform/com/safearray.h"
#include "platform/com/variant.h"
#include "platform/text/bstr.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "settings/pages/dialog_template.h"
#include "settings/pages/page_objects.h"
#include "settings/pages/path_display_name.h"

namespace vzsettings {

namespace {

using platform::text::Bstr;
using settings::pages::ControlKind;
using settings::pages::ControlTemplate;
using DictionaryPage = VZDictionarySelectionPage;

// Dialog 111.
constexpr ControlTemplate kDictionaryControls[] = {
    {DictionaryPage::kChoose1, ControlKind::kPushButton, "専門辞書１(&1)...", 20, 12, 56, 14},
    {DictionaryPage::kRelease1, ControlKind::kPushButton, "解除(&3)", 166, 12, 32, 14},
    {DictionaryPage::kChoose2, ControlKind::kPushButton, "専門辞書２(&2)...", 20, 33, 56, 14},
    {DictionaryPage::kRelease2, ControlKind::kPushButton, "解除(&4)", 166, 33, 32, 14},
    {DictionaryPage::kName1, ControlKind::kSunkenLabel, "専門用語１", 81, 12, 80, 12},
    {DictionaryPage::kName2, ControlKind::kSunkenLabel, "専門用語２", 81, 34, 80, 12},
};
// Both PageSize and CreatePage take this template, so the reported size and the built dialog
// agree.
constexpr settings::pages::DialogTemplate kDictionaryDialog{216, 124, "ＭＳ Ｐゴシック", 9,
                                                            kDictionaryControls};

// Past this many the settings object has no more technical dictionaries to give.
constexpr int32_t kMostTechnical = 256;

// Passes the length explicitly, so the text need not be scanned for a terminator.
QString TextOf(const Bstr& b) {
  return QString::fromUtf16(b.View().data(), static_cast<qsizetype>(b.Length()));
}

}  // namespace

QString VZDictionarySelectionPage::Title() const { return QString::fromUtf8("英和専門辞書"); }

QSize VZDictionarySelectionPage::PageSize() const {
  return settings::pages::DialogPixelSize(kDictionaryDialog);
}

// Returns after the first object that offers the interface, and with E_NOINTERFACE when none does.
// The old paths are cleared first, so nothing from an earlier object can reach Apply.
HRESULT VZDictionarySelectionPage::OnObjectsSet() {
  SetDirty(false);
  system_.clear();
  user_.clear();
  technical1_.clear();
  technical2_.clear();
  furtherTechnical_.clear();
  for (const auto& object : Objects()) {
    auto settings = settings::pages::SettingsOf<IVZProperties>(object);
    if (!settings) continue;
    Bstr text;
    if (HRESULT hr = settings->get_SystemDictionary(text.Receive()); FAILED(hr)) return hr;
    system_ = TextOf(text);
    if (HRESULT hr = settings->get_UserDictionary(text.Receive()); FAILED(hr)) return hr;
    user_ = TextOf(text);
    if (HRESULT hr = settings->get_TechDicts(0, text.Receive()); FAILED(hr)) return hr;
    technical1_ = TextOf(text);
    if (HRESULT hr = settings->get_TechDicts(1, text.Receive()); FAILED(hr)) return hr;
    technical2_ = TextOf(text);
    // The ones after the second stay in the list that Apply writes back.
    for (int32_t n = 2; n < kMostTechnical && !technical2_.isEmpty(); ++n) {
      if (FAILED(settings->get_TechDicts(n, text.Receive())) || text.IsEmpty()) break;
      furtherTechnical_.push_back(TextOf(text));
    }
    return S_OK;
  }
  return E_NOINTERFACE;
}

QWidget* VZDictionarySelectionPage::CreatePage(QWidget* parent) {
  QWidget* page = settings::pages::BuildDialog(parent, kDictionaryDialog);
  const auto wire = [&](int id, auto handler) {
    // The page is also the connection's context object, so Qt drops the handler when the page is
    // destroyed.
    QObject::connect(platform::ui::FindControlAs<QPushButton>(page, id), &QPushButton::clicked, page,
                     handler);
  };
  wire(kChoose1, [this] { OnChoose(1); });
  wire(kChoose2, [this] { OnChoose(2); });
  wire(kRelease1, [this] { OnRelease(1); });
  wire(kRelease2, [this] { OnRelease(2); });
  // The names replace the template's placeholders as soon as the dialog is made.
  platform::ui::SetControlText(page, kName1, settings::pages::DisplayNameOfPath(technical1_));
  // Written to the new widget directly, since ShowName does nothing while Page() is null.
  platform::ui::SetControlText(page, kName2, settings::pages::DisplayNameOfPath(technical2_));
  return page;
}

// Without a page only the stored path counts; CreatePage shows it later.
void VZDictionarySelectionPage::ShowName(int slot) {
  if (Page())
    platform::ui::SetControlText(Page(), slot == 1 ? kName1 : kName2,
                                 settings::pages::DisplayNameOfPath(Technical(slot)));
}

void VZDictionarySelectionPage::OnChoose(int slot) {
  platform::ui::FileDialogRequest request;
  request.open = true;
  request.filter = QString::fromUtf8("専門語辞書(.VLZo)|*.VLZo||");
  request.flags = platform::ui::OFN_FILEMUSTEXIST | platform::ui::OFN_HIDEREADONLY;
  const platform::ui::FileDialogResult chosen =
      platform::ui::CommonDialogs::Current().ChooseFile(Page(), request);
  // A cancelled dialog leaves the path, the label and the dirty flag as they were.
  if (!chosen.ok || chosen.Path().isEmpty()) return;
  (slot == 1 ? technical1_ : technical2_) = chosen.Path();
  ShowName(slot);
  SetDirty();
}

void VZDictionarySelectionPage::OnRelease(int slot) {
  QString& path = slot == 1 ? technical1_ : technical2_;
  // Releasing an empty slot changes nothing, so the page does not become dirty.
  if (path.isEmpty()) return;
  path.clear();
  ShowName(slot);
  SetDirty();
}

// A released slot leaves no gap: with Law, Med and Art, releasing the first writes Med and Art,
// and Med is in slot 1 after the next load. On failure the page stays dirty, so Apply can be
// called again.
HRESULT VZDictionarySelectionPage::Apply() {
  if (!Dirty()) return S_OK;
  QStringList list{user_};
  if (!technical1_.isEmpty()) list.push_back(technical1_);
  if (!technical2_.isEmpty()) list.push_back(technical2_);
  list += furtherTechnical_;
  list.push_back(system_);
  for (const auto& settings : settings::pages::SettingsObjects<IVZProperties>(Objects())) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(list.size()));
    if (!array) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(list.size()); ++i) {
      const QString& path = list[i];
      Bstr element(std::u16string_view(reinterpret_cast<const char16_t*>(path.utf16()), path.size()));
      // The array gets its own copy of the string.
      SafeArrayPutElement(array, &i, element.Get());
    }
    VARIANT value{};
    value.vt = VT_ARRAY | VT_BSTR;
    value.parray = array;
    const HRESULT hr = settings->put_DictionariesArray(value);
    // Freed before the result is checked, so a failing object does not leak the array. Objects
    // earlier in the loop have already taken the new list by then.
    SafeArrayDestroy(array);
    if (FAILED(hr)) return hr;
  }
  SetDirty(false);
  return S_OK;
}

}  // namespace vzsettings
