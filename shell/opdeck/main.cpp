// opdeck, the operation panel: one button for every component entry of the suite, topmost on
// the desktop or in the notification area.
#include <QMenu>
#include <QTimer>
#include <cstdio>

#include "platform/com/activation.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/tool_bar.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/applet_object.h"
#include "shell/opdeck/panel_entries.h"
#include "shell/opdeck/panel_frame.h"
#include "shell/opdeck/panel_interface.h"
#include "shell/version/icon_record.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(opdeckVersionRecord, "041103a4", "1, 0, 2, 0", "Quorel操作パネル", "opdeck");
// 3: the help button.
ZORV_ICON_RECORD(opdeckIcons, "quorel\0quorel\0quorel\0help");

namespace shell::opdeck {
namespace {

using namespace platform::com;
namespace ui = platform::ui;

class OpdeckApp final : public AppletApplication {
 public:
  using AppletApplication::AppletApplication;

  PanelFrame* Frame() const { return static_cast<PanelFrame*>(MainWindow()); }

  HRESULT OnShow() override {
    EnsureMainWindow();
    if (PanelFrame* f = Frame()) f->ShowFromCom();
    SetUserControl(true);
    return S_OK;
  }
  HRESULT OnPanelCommand(LONG, const std::string&) override { return S_OK; }
  HRESULT OnCommand(LONG, const std::string&) override { return S_OK; }

 protected:
  bool OnAppletStart() override {
    tray_ = platform::desktop::OpenTray();
    AddScenario("panel", [] {});
    AddScenario("help-menu", [this] {
      if (PanelFrame* f = Frame()) f->HelpMenu()->popup(f->mapToGlobal(QPoint(0, f->height())));
    });
    AddScenario("tray-menu", [this] {
      if (PanelFrame* f = Frame()) f->BuildTrayMenu()->popup(f->mapToGlobal(QPoint(0, f->height())));
    });
    return true;
  }
  QWidget* CreateMainWindow() override {
    // The grabber, when it is installed; without it entries launch with their own command.
    ComPtr<IZorvSSniffer> grabber;
    RegisterSelectionSnifferInterface();
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(kSelectionSnifferProgId, &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IZorvSSniffer::iid, grabber.putVoid());
    auto* frame = new PanelFrame(GetProfile(), Clipboard(), *tray_, grabber);
    if (!frame->Create()) {
      delete frame;
      ui::AfxMessageBox(
          QStringLiteral("不正なコンポーネントが発見されたため操作パネルを起動できません。\n"
                         "バージョンチェッカーを起動して状態を確認して下さい。"));
      return nullptr;
    }
    return frame;
  }
  void ShowMainWindow(QWidget* window) override { static_cast<PanelFrame*>(window)->ShowAsSaved(); }
  int SelfTest() override {
    PanelFrame* f = Frame();
    if (!f || !f->Bar()) {
      std::fprintf(stderr, "opdeck: no panel\n");
      return 1;
    }
    // The help button is there, with the panel's own help first in its menu.
    if (!f->Bar()->Row().empty() && f->Bar()->Row().back() == kHelpButton && f->isVisible()) return 0;
    std::fprintf(stderr, "opdeck: the panel lacks its help button\n");
    return 1;
  }

 private:
  std::unique_ptr<platform::desktop::Tray> tray_;
};

class CZorvPanel final : public AppletObject<CZorvPanel, IZorvPanel> {};

const desc::Interface* const kTypeLibrary[] = {&IZorvPanel::descriptor(), &IAppletInterface::descriptor(),
                                               &version::IZorvVersion::descriptor()};

AppletDefinition Definition() {
  AppletDefinition d;
  d.registration.ids = kOpdeckClass;
  d.registration.program = "opdeck";
  d.registration.classDescription = "ZorvPanel Class";
  d.registration.libId = guid("{6726C4F1-47CC-11D2-B295-006097781018}");
  d.registration.libName = "ZorvPanelLib";
  d.registration.libHelp = "ZorvPanel 1.0 Type Library";
  d.registration.interfaces = kTypeLibrary;
  d.registration.displayName = platform::text::Utf8ToCp932("Quorel操作パネル");
  d.classObject = &MakeAppletClassObject<CZorvPanel>;
  d.registerInterfaces = &RegisterPanelInterface;
  d.panelStart = PanelStart::kNever;
  return d;
}

}  // namespace
}  // namespace shell::opdeck

int main(int argc, char** argv) {
  shell::opdeck::OpdeckApp app(argc, argv, shell::opdeck::Definition());
  return app.Run();
}
