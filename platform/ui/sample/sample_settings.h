// The sample's one setting object and its property page, made through COM as the programs'
// settings pages are: the frame hands the object to a property frame, the page edits the text
// size, and Apply writes it back to the object.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/com/com_object.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/ui/property_page.h"

class QSpinBox;

namespace platform::ui::sample {

struct ISampleSettings : com::IUnknown {
  static constexpr com::IID iid = com::guid("{3F0C2E51-7A44-4B8E-9C1D-5E2A6B7C8D01}");
  virtual com::HRESULT get_TextSize(int32_t* points) = 0;
  virtual com::HRESULT put_TextSize(int32_t points) = 0;
};

inline constexpr com::CLSID kSamplePageClsid = com::guid("{3F0C2E51-7A44-4B8E-9C1D-5E2A6B7C8D02}");
inline constexpr int kMinTextSize = 6;
inline constexpr int kMaxTextSize = 48;

// The settings the frame shows; `changed` runs after each accepted write.
class SampleSettings final : public com::ComObject<SampleSettings, ISampleSettings> {
 public:
  com::HRESULT get_TextSize(int32_t* points) override;
  com::HRESULT put_TextSize(int32_t points) override;
  int32_t textSize = 11;
  std::function<void(int32_t)> changed;
};

class SamplePage final : public com::ComObject<SamplePage, PropertyPageImpl> {
 public:
  com::HRESULT Apply() override;
  QSpinBox* SizeBox() const { return size_; }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override;
  QString HelpFile() const override { return "ui_sample.hlp"; }
  com::HRESULT OnObjectsSet() override;

 private:
  int32_t value_ = 11;
  QSpinBox* size_ = nullptr;
};

// Registers the page's class in this process (the cookie for CoRevokeClassObject); COM must be
// initialised on the calling thread.
com::HRESULT RegisterSamplePage(com::DWORD* cookie);

}  // namespace platform::ui::sample
