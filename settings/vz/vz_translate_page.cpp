/*
 * Lets the user edit the writing style and the translation speed held by settings objects. Values
 * are copied into the page's two fields when objects are set, shown by the controls built from a
 * dialog table, and changed in those fields alone as the controls report. Nothing reaches the
 * settings objects until Apply, which does its work only when a change has marked the page dirty.
 */
#include "settings/vz/vz_translate_page.h"

#include <QRadioButton>
#include <QSlider>

#include "platform/ui/dialog.h"
#include "settings/pages/dialog_template.h"
#include "settings/pages/page_objects.h"

namespace vzsettings {

namespace {

using settings::pages::ControlKind;
using settings::pages::ControlTemplate;

// Dialog 106.
constexpr ControlTemplate kTranslateControls[] = {
    {0, ControlKind::kGroupBox, "訳文の文体", 10, 10, 92, 98},
    {Da, ControlKind::kRadioButton, "～だ調(&I)", 23, 26, 64, 8},
    {Desu, ControlKind::kRadioButton, "～です調(&P)", 23, 42, 64, 8},
    {Dearu, ControlKind::kRadioButton, "～である調(&F)", 23, 58, 64, 8},
    {0, ControlKind::kGroupBox, "翻訳のスピード", 109, 10, 92, 98},
    {VZTranslatePreferencePage::kSpeedTrackbar, ControlKind::kVerticalSlider, nullptr, 123, 22, 17, 80},
    {0, ControlKind::kLabel, "最も速く", 143, 28, 32, 10},
    {0, ControlKind::kLabel, "速く", 143, 42, 32, 10},
    {0, ControlKind::kLabel, "普通", 143, 58, 32, 10},
    {0, ControlKind::kLabel, "正確に", 143, 74, 32, 10},
    {0, ControlKind::kLabel, "最も正確に", 143, 90, 40, 10},
};
// Both the reported page size and the built page come from this one template, so they cannot drift
// apart.
constexpr settings::pages::DialogTemplate kTranslateDialog{216, 124, "ＭＳ Ｐゴシック", 9,
                                                           kTranslateControls};

}  // namespace

QString VZTranslatePreferencePage::Title() const { return QString::fromUtf8("英和翻訳"); }

QSize VZTranslatePreferencePage::PageSize() const {
  return settings::pages::DialogPixelSize(kTranslateDialog);
}

HRESULT VZTranslatePreferencePage::OnObjectsSet() {
  SetDirty(false);
  for (const auto& object : Objects()) {
    auto settings = settings::pages::SettingsOf<IVZProperties>(object);
    // An object that does not offer IVZProperties is passed over, so the values come from the
    // first one that does.
    if (!settings) continue;
    int32_t value = 0;
    HRESULT hr = settings->get_Politeness(&value);
    if (FAILED(hr)) return hr;
    politeness_ = value;
    // If this read fails, speed_ keeps its earlier value although politeness_ has already been
    // replaced, and the failure is returned.
    hr = settings->get_Speed(&value);
    if (SUCCEEDED(hr)) speed_ = value;
    return hr;
  }
  // Reached when the list is empty or no object in it offers the settings interface.
  return E_NOINTERFACE;
}

QWidget* VZTranslatePreferencePage::CreatePage(QWidget* parent) {
  QWidget* page = settings::pages::BuildDialog(parent, kTranslateDialog);
  for (int id : {Dearu, Desu, Da}) {
    auto* radio = platform::ui::FindControlAs<QRadioButton>(page, id);
    radio->setChecked(id == politeness_);
    // The signal is clicked, which setChecked does not raise, so showing the stored style does not
    // count as a change by the user.
    QObject::connect(radio, &QRadioButton::clicked, page, [this, id] { OnPolitenessClicked(id); });
  }
  auto* speed = platform::ui::FindControlAs<QSlider>(page, kSpeedTrackbar);
  speed->setRange(Fastest, Best);
  speed->setValue(speed_);
  // Only the end of a drag or a key move counts, as the trackbar's end-of-track notice.
  speed->setTracking(false);
  // Connected only after the range and the start value are set. A held speed of 7 would be clamped
  // to 4 by the slider, and an earlier connection would report that as a move.
  QObject::connect(speed, &QSlider::valueChanged, page,
                   [this](int position) { OnSpeedTrackEnded(position); });
  return page;
}

void VZTranslatePreferencePage::OnPolitenessClicked(int id) {
  // A click on the button already chosen must not mark the page dirty. With 1000 held, a click on
  // 1001 does so, and going back to 1000 does not clear the mark.
  if (id == politeness_) return;
  politeness_ = id;
  SetDirty();
}

void VZTranslatePreferencePage::OnSpeedTrackEnded(int position) {
  if (position == speed_) return;
  speed_ = position;
  SetDirty();
}

HRESULT VZTranslatePreferencePage::Apply() {
  if (!Dirty()) return S_OK;
  // The settings object refuses values outside its enumerations itself.
  for (const auto& settings : settings::pages::SettingsObjects<IVZProperties>(Objects())) {
    // Both values are handed over even if only one was changed: with the page at speed 2, a second
    // object that held 4 is given 2 as well.
    settings->put_Politeness(politeness_);
    settings->put_Speed(speed_);
  }
  SetDirty(false);
  return S_OK;
}

}  // namespace vzsettings
