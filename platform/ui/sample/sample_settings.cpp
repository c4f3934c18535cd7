/*
 * Carries one text size between a settings object and a spin box, with each COM step answering in
 * an HRESULT. OnObjectsSet reads the size of the first object into value_, CreatePage shows value_
 * and lets the box change it, and Apply writes it to the objects. put_TextSize has the last word
 * on the range and runs the callback after a write.
 */
#include "platform/ui/sample/sample_settings.h"

#include <QFormLayout>
#include <QSpinBox>

#include "platform/com/activation.h"
#include "platform/com/class_factory.h"

namespace platform::ui::sample {

com::HRESULT SampleSettings::get_TextSize(int32_t* points) {
  if (!points) return com::E_POINTER;
  *points = textSize;
  return com::S_OK;
}

com::HRESULT SampleSettings::put_TextSize(int32_t points) {
  // Both ends are allowed: 6 and 48 pass, while 5 and 49 leave textSize as it was and run no
  // callback.
  if (points < kMinTextSize || points > kMaxTextSize) return com::E_INVALIDARG;
  textSize = points;
  if (changed) changed(points);
  return com::S_OK;
}

com::HRESULT SamplePage::Apply() {
  if (!Dirty()) return com::S_OK;
  for (const auto& o : Objects()) {
    com::ComPtr<ISampleSettings> s;
    if (com::FAILED(o->QueryInterface(ISampleSettings::iid, s.putVoid()))) return com::E_NOINTERFACE;
    if (com::HRESULT hr = s->put_TextSize(value_); com::FAILED(hr)) return hr;
  }
  // An early return above skips this, so the page stays dirty and Apply can be tried again.
  SetDirty(false);
  return com::S_OK;
}

QWidget* SamplePage::CreatePage(QWidget* parent) {
  auto* page = new QWidget(parent);
  size_ = new QSpinBox(page);
  size_->setObjectName("textSize");
  size_->setRange(kMinTextSize, kMaxTextSize);
  size_->setSuffix(" pt");
  size_->setValue(value_);
  // Connected after setValue, so filling the box does not mark the page dirty.
  QObject::connect(size_, &QSpinBox::valueChanged, page, [this](int v) {
    if (v == value_) return;
    value_ = v;
    SetDirty();
  });
  auto* form = new QFormLayout(page);
  form->addRow("文字の大きさ(&S):", size_);
  return page;
}

QString SamplePage::Title() const { return "表示"; }

com::HRESULT SamplePage::OnObjectsSet() {
  if (Objects().empty()) return com::S_OK;
  com::ComPtr<ISampleSettings> s;
  if (com::FAILED(Objects()[0]->QueryInterface(ISampleSettings::iid, s.putVoid()))) return com::E_NOINTERFACE;
  return s->get_TextSize(&value_);
}

com::HRESULT RegisterSamplePage(com::DWORD* cookie) {
  auto factory = com::ClassFactory<SamplePage>::create();
  return com::CoRegisterClassObject(kSamplePageClsid, factory.get(), com::CLSCTX_INPROC_SERVER,
                                    com::REGCLS_MULTIPLEUSE, cookie);
}

}  // namespace platform::ui::sample
