// The settings dialog "ホームページ翻訳の設定": the proxy's port, the remote proxy, the browser the
// page re-open controller asks, the automatic translation of the first page, and the switch that
// makes the proxy run now and at every log-in. "OK" is enabled only while something differs from
// what was loaded.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/dialog.h"
#include "webcontrol/vzwebsetup/proxy_server_control.h"
#include "webcontrol/vzwebsetup/proxy_settings.h"

namespace websetup {

inline constexpr char kDialogTitle[] = "ホームページ翻訳の設定";
inline constexpr char kHelpFile[] = "VZWEBCTL.HLP";
// Shown when the autostart entry could not be written or removed (the settings are saved).
inline constexpr char kRunEntryFailed[] = "ホームページ翻訳の自動起動を設定できませんでした。";

// The control ids.
enum : int {
  IDC_ENABLE = 1000,
  IDC_PORT = 1001,
  IDC_USE_OUTER = 1002,
  IDC_OUTER_NAME = 1003,
  IDC_OUTER_PORT = 1004,
  IDC_OUTER_EXCLUDE = 1005,
  IDC_OUTER_EXCLUDE_LABEL = 1006,
  IDC_OUTER_NAME_LABEL = 1007,
  IDC_OUTER_PORT_LABEL = 1008,
  IDC_PORT_LABEL = 1009,
  IDC_IE = 1010,
  IDC_NETSCAPE = 1011,
  IDC_NO_TRANSLATION = 1012,
  IDC_ENGLISH_AND_JAPANESE = 1013,
  IDC_JAPANESE = 1014,
  IDHELP_BUTTON = 3,
};

class CProxySettingsDlg : public platform::ui::Dialog {
  Q_OBJECT

 public:
  CProxySettingsDlg(ProxyServerControl& control, QWidget* parent = nullptr);

  const ProxySettings& Settings() const { return current_; }
  const ProxySettings& Loaded() const { return loaded_; }
  // Whether the run switch can be used (the proxy's class names the suite's proxy program).
  bool CanSwitch() const { return canSwitch_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  void Build();
  void Fill();
  void Changed();
  void UpdateControls();
  void ShowHelp();
  static void Select(QButtonGroup* group, int id);

  ProxyServerControl& control_;
  ProxySettings loaded_;
  ProxySettings current_;
  bool canSwitch_ = false;
  bool filling_ = false;
  QCheckBox* enable_ = nullptr;
  QCheckBox* useOuter_ = nullptr;
  QLineEdit* port_ = nullptr;
  QLineEdit* outerName_ = nullptr;
  QLineEdit* outerPort_ = nullptr;
  QLineEdit* outerExclude_ = nullptr;
  QButtonGroup* browser_ = nullptr;
  QButtonGroup* initial_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace websetup
