// The E-to-J translation page: the style of the Japanese (three radio buttons) and the
// speed/quality trade-off (a vertical trackbar from fastest at the top to best at the bottom).
// It reads the first settings object it is given and writes every one on Apply.
#pragma once

#include "platform/com/com_object.h"
#include "platform/ui/property_page.h"
#include "settings/vz/vz_properties_itf.h"

namespace vzsettings {

ServerModule& vzsettingsModule();

class VZTranslatePreferencePage final
    : public ComObject<VZTranslatePreferencePage, platform::ui::PropertyPageImpl> {
 public:
  static ServerModule& module() { return vzsettingsModule(); }

  static constexpr int kSpeedTrackbar = 1003;

  HRESULT Apply() override;

  // What the dialog's controls report: a click on radio button `id` (1000 to 1002), the end of
  // a move of the trackbar at `position`.
  void OnPolitenessClicked(int id);
  void OnSpeedTrackEnded(int position);

  int Politeness() const { return politeness_; }
  int Speed() const { return speed_; }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override;
  QString HelpFile() const override { return "Ej_tab1.hlp"; }
  QSize PageSize() const override;
  HRESULT OnObjectsSet() override;

 private:
  int politeness_ = Dearu;
  int speed_ = Balanced;
};

}  // namespace vzsettings
