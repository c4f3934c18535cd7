// The E-to-J dictionary page: two technical dictionaries, each chosen with the file dialog or
// released. Apply hands the settings object the whole list: user, technical, system.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/com/com_object.h"
#include "platform/ui/property_page.h"
#include "settings/vz/vz_properties_itf.h"

namespace vzsettings {

ServerModule& vzsettingsModule();

class VZDictionarySelectionPage final
    : public ComObject<VZDictionarySelectionPage, platform::ui::PropertyPageImpl> {
 public:
  static ServerModule& module() { return vzsettingsModule(); }

  static constexpr int kChoose1 = 1107, kChoose2 = 1108, kName1 = 1109, kName2 = 1110, kRelease1 = 1111,
                       kRelease2 = 1112;

  HRESULT Apply() override;

  // The buttons: choose technical dictionary 1 or 2 (the file dialog), release 1 or 2.
  void OnChoose(int slot);
  void OnRelease(int slot);

  // Technical dictionary 1 or 2.
  const QString& Technical(int slot) const { return slot == 1 ? technical1_ : technical2_; }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override;
  QString HelpFile() const override { return "Ej_tab2.hlp"; }
  QSize PageSize() const override;
  HRESULT OnObjectsSet() override;

 private:
  void ShowName(int slot);

  QString system_, user_, technical1_, technical2_;
  // Technical dictionaries after the second: the page does not show them, and keeps them.
  QStringList furtherTechnical_;
};

}  // namespace vzsettings
