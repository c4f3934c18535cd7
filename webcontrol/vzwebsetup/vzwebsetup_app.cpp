/*
 * Ties the settings dialog and the COM object to one ProxyServerControl owned by the application.
 * The dialog receives it by reference when the main window is created, while a COM caller's
 * put_Running finds it through VzwebsetupApp::Current(). VzwebsetupDefinition supplies the base
 * application with the ids, registration data and class object factory.
 */
#include "webcontrol/vzwebsetup/vzwebsetup_app.h"

#include <QAbstractButton>

#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "shell/applet/applet_object.h"
#include "webcontrol/vzwebsetup/settings_dialog.h"

namespace websetup {

namespace com = platform::com;

namespace {

// Holds no state of its own: reading asks the proxy through a static function, writing goes
// through the application's control.
class CVzwebsetup final : public shell::AppletObject<CVzwebsetup, shell::IVzwebsetup> {
 public:
  HRESULT get_Running(LONG* value) override { return ProxyServerControl::GetRunning(value); }
  HRESULT put_Running(LONG value) override {
    VzwebsetupApp* app = VzwebsetupApp::Current();
    // Only 1 switches on; any other value, -1 included, switches off. Without a current
    // VzwebsetupApp there is no control to use, hence E_UNEXPECTED.
    return app ? app->Control().Switch(value == 1) : com::E_UNEXPECTED;
  }
};

const com::desc::Interface* const kTypeLib[] = {&shell::IVzwebsetup::descriptor(),
                                                &shell::IAppletInterface::descriptor(),
                                                &shell::version::IZorvVersion::descriptor()};

}  // namespace

shell::AppletDefinition VzwebsetupDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = {shell::CLSID_Comvzwebsetup,
                        "ZorvVzwebsetup.Application",
                        shell::IVzwebsetup::iid,
                        com::guid("{0DB42494-3D77-11D2-8D2F-0020AF12A0B0}"),
                        "vzwebsetup",
                        "ZorvVzwebsetup"};
  d.registration.program = "vzwebsetup";
  d.registration.classDescription = "vzwebsetup Application Class";
  d.registration.libId = com::guid("{0DB42492-3D77-11D2-8D2F-0020AF12A0B0}");
  d.registration.libName = "VZWEBSETUPLib";
  d.registration.libHelp = "vzwebsetup 1.0 Type Library";
  d.registration.interfaces = kTypeLib;
  // The source text is UTF-8, while the registration takes this name in code page 932.
  d.registration.displayName = platform::text::Utf8ToCp932("ホームページ翻訳設定");
  d.classObject = &shell::MakeAppletClassObject<CVzwebsetup>;
  d.registerInterfaces = &shell::RegisterWebSetupInterface;
  d.panelStart = shell::PanelStart::kNever;
  return d;
}

// control_ keeps working on *autostart_, so autostart_ has to be declared first in the class: it
// is then built before control_ and destroyed after it.
VzwebsetupApp::VzwebsetupApp(int& argc, char** argv)
    : AppletApplication(argc, argv, VzwebsetupDefinition()),
      autostart_(platform::desktop::OpenAutostart()),
      control_(std::make_unique<ProxyServerControl>(*autostart_)) {
  // For pictures: the dialog as a user fills it in for a remote proxy.
  AddScenario("remote", [this] {
    auto* dialog = qobject_cast<CProxySettingsDlg*>(MainWindow());
    if (!dialog) return;
    // The order matters: ticking the first box is what enables the second. click() toggles, so the
    // scene expects both to start unticked, and a disabled box is skipped.
    for (int id : {IDC_ENABLE, IDC_USE_OUTER})
      if (auto* box = dialog->ControlAs<QAbstractButton>(id); box && box->isEnabled()) box->click();
    platform::ui::SetControlText(dialog, IDC_OUTER_NAME, QStringLiteral("proxy.example.co.jp"));
    platform::ui::SetControlText(dialog, IDC_OUTER_PORT, QStringLiteral("3128"));
    platform::ui::SetControlText(dialog, IDC_OUTER_EXCLUDE, QStringLiteral("example.co.jp;localhost"));
    if (auto* radio = dialog->ControlAs<QAbstractButton>(IDC_ENGLISH_AND_JAPANESE)) radio->click();
  });
}

VzwebsetupApp::~VzwebsetupApp() = default;

// Gives null when there is no application or it is of another type, which put_Running checks for.
VzwebsetupApp* VzwebsetupApp::Current() { return dynamic_cast<VzwebsetupApp*>(AppletApplication::Current()); }

// Having no window counts as success too, as a program started by COM shows none.
HRESULT VzwebsetupApp::OnShow() {
  if (MainWindow()) BringAppToFront();
  return com::S_OK;
}

QWidget* VzwebsetupApp::CreateMainWindow() {
  auto* dialog = new CProxySettingsDlg(*control_);
  // The dialog deletes itself when closed, so the pointer must not be kept beyond that. It refers
  // to *control_ and must not outlive the application.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

// Create is used and not a plain show(), because it runs OnInitDialog, which loads the settings.
void VzwebsetupApp::ShowMainWindow(QWidget* window) {
  if (auto* dialog = qobject_cast<CProxySettingsDlg*>(window)) dialog->Create();
}

int VzwebsetupApp::SelfTest() {
  auto* dialog = qobject_cast<CProxySettingsDlg*>(MainWindow());
  if (!dialog || !dialog->isVisible() || dialog->windowTitle() != QString::fromUtf8(kDialogTitle)) return 1;
  QWidget* ok = dialog->Control(platform::ui::IDOK);
  // 0 means success. Freshly loaded settings equal the shown ones, so an enabled "OK" would mean
  // that filling the dialog had changed a value.
  return ok && !ok->isEnabled() ? 0 : 1;
}

}  // namespace websetup
