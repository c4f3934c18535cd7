// The J-to-E dictionary page: the two specialist dictionaries (.sdc files), each chosen with the
// file dialog or released. It reads the first settings object it is given; Apply writes every
// one and saves its dictionary values.
#pragma once

#include <QString>

#include "platform/com/com_object.h"
#include "platform/ui/property_page.h"
#include "settings/tz/tz_properties_itf.h"

namespace tzsettings {

ServerModule& tzsettingsModule();

class TZDictionarySelectionPage final
    : public ComObject<TZDictionarySelectionPage, platform::ui::PropertyPageImpl> {
 public:
  static ServerModule& module() { return tzsettingsModule(); }

  static constexpr int kChoose1 = 1107, kChoose2 = 1108, kName1 = 1109, kName2 = 1110, kRelease1 = 1111,
                       kRelease2 = 1112;

  HRESULT Apply() override;
  HRESULT TranslateAccelerator(platform::win::MSG* msg) override;

  // The buttons: choose dictionary 1 or 2 (the file dialog), release 1 or 2.
  void OnChoose(int slot);
  void OnRelease(int slot);

  const QString& Path(int slot) const { return slot == 1 ? path1_ : path2_; }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override;
  QString DocString() const override { return "Your Help String"; }
  QString HelpFile() const override { return "Je_tab2.hlp"; }
  QSize PageSize() const override;
  HRESULT OnObjectsSet() override;

 private:
  void ShowName(int slot);

  QString path1_, path2_;
};

}  // namespace tzsettings
