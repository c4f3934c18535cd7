/*
 * Shows the translation settings in a dialog and writes the user's choices back. OnObjectsSet
 * loads the values into syugo_, kansi_ and ukemi_, CreatePage sets the controls from these fields,
 * the handlers change them and mark the page dirty, and Apply copies them to the settings objects
 * and saves. CreatePage reads the fields only once, so the objects have to be set before the page
 * is made for the controls to show stored values.
 */
#include "settings/tz/tz_translate_page.h"

#include <QComboBox>
#include <QRadioButton>

#include "platform/ui/dialog.h"
#include "settings/pages/dialog_message.h"
#include "settings/pages/dialog_template.h"
#include "settings/pages/page_objects.h"

namespace tzsettings {

namespace {

using settings::pages::ControlKind;
using settings::pages::ControlTemplate;
using TranslatePage = TZTranslatePreferencePage;

// Dialog 106.
constexpr ControlTemplate kTranslateControls[] = {
    {TranslatePage::kSubject, ControlKind::kDropDownList, nullptr, 77, 15, 32, 84},
    {TranslatePage::kArticle, ControlKind::kDropDownList, nullptr, 77, 36, 32, 49},
    {TranslatePage::kImperative, ControlKind::kRadioButton, "命令形(&E)", 126, 22, 46, 8},
    {TranslatePage::kPassive, ControlKind::kRadioButton, "受身形(&P)", 126, 36, 46, 8},
    {0, ControlKind::kGroupBox, "主語がないときの処理", 116, 8, 82, 44},
    {0, ControlKind::kLabel, "省略時の主語(&B)", 20, 19, 54, 8},
    {0, ControlKind::kLabel, "ﾃﾞﾌｫﾙﾄの冠詞(&A)", 20, 39, 54, 8},
};
constexpr settings::pages::DialogTemplate kTranslateDialog{220, 110, "ＭＳ Ｐゴシック", 9,
                                                           kTranslateControls};

// List index = Syugo and Kansi.
constexpr const char* kSubjects[] = {"It", "They", "I", "We", "You", "He", "She"};
// The position is what gets stored, so a reordered list would change the meaning of saved numbers:
// 2 is no article here and "I" among the subjects.
constexpr const char* kArticles[] = {"a", "the", "無し"};

}  // namespace

QString TZTranslatePreferencePage::Title() const { return QString::fromUtf8("和英翻訳"); }

QSize TZTranslatePreferencePage::PageSize() const {
  return settings::pages::DialogPixelSize(kTranslateDialog);
}

HRESULT TZTranslatePreferencePage::OnObjectsSet() {
  SetDirty(false);
  for (const auto& object : Objects()) {
    auto settings = settings::pages::SettingsOf<ITZProperties>(object);
    if (!settings) continue;
    // Loads from the registry first, so unsaved values in the object are replaced.
    settings->LoadTransProperties();
    settings->get_Syugo(&syugo_);
    settings->get_Kansi(&kansi_);
    settings->get_Ukemi(&ukemi_);
    return S_OK;
  }
  return E_NOINTERFACE;
}

QWidget* TZTranslatePreferencePage::CreatePage(QWidget* parent) {
  QWidget* page = settings::pages::BuildDialog(parent, kTranslateDialog);
  auto* subject = platform::ui::FindControlAs<QComboBox>(page, kSubject);
  for (const char* s : kSubjects) subject->addItem(QString::fromUtf8(s));
  // A stored number outside the list, such as 9 with seven subjects, shows no selection; the field
  // keeps it, and Apply writes it back unless the user chooses.
  subject->setCurrentIndex(syugo_ >= 0 && syugo_ < subject->count() ? syugo_ : -1);
  auto* article = platform::ui::FindControlAs<QComboBox>(page, kArticle);
  for (const char* a : kArticles) article->addItem(QString::fromUtf8(a));
  article->setCurrentIndex(kansi_ >= 0 && kansi_ < article->count() ? kansi_ : -1);
  auto* imperative = platform::ui::FindControlAs<QRadioButton>(page, kImperative);
  auto* passive = platform::ui::FindControlAs<QRadioButton>(page, kPassive);
  (ukemi_ == 0 ? imperative : passive)->setChecked(true);
  // `activated` is the user's confirmed choice, not a change made by the program.
  QObject::connect(subject, &QComboBox::activated, page, [this](int i) { OnSubjectChosen(i); });
  QObject::connect(article, &QComboBox::activated, page, [this](int i) { OnArticleChosen(i); });
  // `clicked` also comes when the checked button is clicked again, so the handlers compare before
  // marking a change. With the page as context, Qt drops the connections when it is destroyed.
  QObject::connect(imperative, &QRadioButton::clicked, page, [this] { OnImperativeClicked(); });
  QObject::connect(passive, &QRadioButton::clicked, page, [this] { OnPassiveClicked(); });
  return page;
}

void TZTranslatePreferencePage::OnImperativeClicked() {
  if (ukemi_ == 0) return;
  ukemi_ = 0;
  SetDirty();
}

void TZTranslatePreferencePage::OnPassiveClicked() {
  // Any value but 0 already means passive: the button was checked, nothing changes.
  if (ukemi_ != 0) return;
  // A loaded 5 survives a click on passive, but a switch to imperative and back leaves 1.
  ukemi_ = 1;
  SetDirty();
}

void TZTranslatePreferencePage::OnSubjectChosen(int index) {
  if (index < 0 || index == syugo_) return;
  syugo_ = static_cast<int16_t>(index);
  SetDirty();
}

void TZTranslatePreferencePage::OnArticleChosen(int index) {
  if (index < 0 || index == kansi_) return;
  kansi_ = static_cast<int16_t>(index);
  SetDirty();
}

HRESULT TZTranslatePreferencePage::Apply() {
  // With no change nothing is written, so the store's update flag is not raised either.
  if (!Dirty()) return S_OK;
  for (const auto& settings : settings::pages::SettingsObjects<ITZProperties>(Objects())) {
    settings->put_Syugo(syugo_);
    settings->put_Kansi(kansi_);
    settings->put_Ukemi(ukemi_);
    // A failure ends the loop with the page still dirty, so a later Apply tries again; objects
    // handled before it are already saved.
    if (HRESULT hr = settings->SaveTransProperties(); FAILED(hr)) return hr;
  }
  SetDirty(false);
  return S_OK;
}

HRESULT TZTranslatePreferencePage::TranslateAccelerator(platform::win::MSG* msg) {
  // S_FALSE tells the host that the page did not use the message; a null message gives it too.
  return msg && settings::pages::HandleDialogMessage(Page(), *msg) ? S_OK : S_FALSE;
}

}  // namespace tzsettings
