/*
 * Runs the speech class as a COM local server, or writes and removes its registry entries.
 * TtsServerMain builds a TtsApplication, whose InitInstance chooses between registering,
 * unregistering, the self-test and serving. Only serving returns true and goes on to the event
 * loop; the other paths leave their exit code in `code` and return false. While serving, the
 * server module's lock count decides the lifetime, and QuitWhenUnused ends the program when it
 * finds that count at zero.
 */
#include "speech/server/tts_server.h"

#include <QTimer>
#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/registry_types.h"
#include "platform/ui/application.h"
#include "shell/applet/apartment_class_factory.h"
#include "shell/applet/server_switch.h"
#include "shell/version/version_record.h"
#include "speech/server/tts_engine.h"

ZORV_VERSION_RECORD(zorvttsVersionRecord, "041103a4", "1.0.0.1", "音声読み上げ", "zorvtts");

namespace tts {

namespace com = platform::com;
namespace reg = platform::registry;

namespace {

// Registration and unregistration both start from this record, so they work on the same class id,
// ProgIDs and AppID.
com::ClassRegistration TtsClass() {
  return {CLSID_ZorvTTSCom,
          kTtsProgId,
          "ZorvTTSCom.Application.1",
          "ZorvTTSCom Application Class",
          APPID_zorvtts.str(),
          true,
          ""};
}

const com::TypeLibrary& TtsTypeLibrary() {
  static const com::desc::Interface* const interfaces[] = {&ITTSCom::descriptor()};
  static const com::TypeLibrary lib{LIBID_ZorvTTSComLib,           "ZorvTTSComLib", 1, 0, 0,
                                    "ZorvTTSCom 1.0 Type Library", interfaces};
  return lib;
}

class TtsApplication final : public platform::ui::Application {
 public:
  TtsApplication(int& argc, char** argv) : Application(argc, argv, "zorvtts"), argc_(argc), argv_(argv) {}
  int code = 0;

 protected:
  bool InitInstance() override {
    if (!InitializeCom()) {
      code = 1;
      return false;
    }
    RegisterTtsInterface();
    // The switches are handled before the class object exists, so a registration run never offers
    // the class to clients.
    switch (shell::FindServerSwitch(shell::JoinArguments(argc_, argv_))) {
      case shell::ServerSwitch::kRegServer:
        code = com::SUCCEEDED(RegisterTtsServer(com::programPath())) ? 0 : 1;
        return false;
      case shell::ServerSwitch::kUnregServer:
        code = com::SUCCEEDED(UnregisterTtsServer()) ? 0 : 1;
        return false;
      case shell::ServerSwitch::kNone:
        break;
    }
    if (CommandLine().selfTest) {
      code = SelfTest();
      return false;
    }
    com::ComPtr<com::IClassFactory> factory = shell::MakeApartmentClassObject<TtsEngine>();
    const com::HRESULT hr = com::CoRegisterClassObject(
        CLSID_ZorvTTSCom, factory.get(), com::CLSCTX_LOCAL_SERVER, com::REGCLS_MULTIPLEUSE, &cookie_);
    if (com::FAILED(hr)) {
      std::fprintf(stderr, "zorvtts: registering the class object failed (0x%08X)\n",
                   static_cast<unsigned>(hr));
      code = 1;
      return false;
    }
    // The handler only queues the check to this object's event loop. By the time it runs a client
    // may have taken a new lock, which is why QuitWhenUnused reads the count again.
    com::ServerModule::process().setZeroHandler([this] {
      QMetaObject::invokeMethod(
          this, [this] { QuitWhenUnused(); }, Qt::QueuedConnection);
    });
    // A start by hand that no client reaches does not stay for good.
    QTimer::singleShot(30000, this, [this] { QuitWhenUnused(); });
    return true;
  }

  int ExitInstance(int exitCode) override {
    // The handler captures `this`, so it is cleared before the object goes away. A zero cookie
    // means no class object was registered, as after a registration switch.
    com::ServerModule::process().setZeroHandler(nullptr);
    if (cookie_) com::CoRevokeClassObject(cookie_);
    cookie_ = 0;
    return code != 0 ? code : exitCode;
  }

 private:
  // Both the 30-second timer and a queued zero notification can arrive here; quitting_ makes the
  // second one do nothing.
  void QuitWhenUnused() {
    if (quitting_ || com::ServerModule::process().lockCount() > 0) return;
    quitting_ = true;
    using Suspend = com::HRESULT (*)();
    // Suspending stops new activations from reaching the class object while the loop winds down.
    // The function is looked up at run time, and the step is skipped where it is not exported.
    if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects"))) suspend();
    quit();
  }

  // An object made in the process answers every call.
  int SelfTest() {
    com::ComPtr<TtsEngine> engine = TtsEngine::create();
    // The -1 shows up an out value that was not written. Status 0 passes as well as 1, so the test
    // does not require the engine to start.
    com::LONG status = -1, speaking = -1;
    if (com::FAILED(engine->TTSInitialize(&status)) || (status != 0 && status != 1)) return 1;
    if (com::FAILED(engine->TTSIsSpeak(&speaking)) || com::FAILED(engine->TTSStop())) return 1;
    return com::SUCCEEDED(engine->TTSTerminate()) ? 0 : 1;
  }

  int& argc_;
  char** argv_;
  com::DWORD cookie_ = 0;
  bool quitting_ = false;
};

}  // namespace

// Each step runs only if the one before succeeded, and the first failure is returned. Keys already
// written by then stay.
com::HRESULT RegisterTtsServer(const std::string& program) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_zorvtts.str();
  com::HRESULT hr = com::setKeyString(root, "AppID\\" + appId, nullptr, "zorvtts");
  if (com::SUCCEEDED(hr)) hr = com::setKeyString(root, "AppID\\zorvtts.EXE", "AppID", appId);
  if (com::SUCCEEDED(hr)) hr = com::registerClass(TtsClass(), com::shortModulePath(program));
  if (com::SUCCEEDED(hr))
    hr = com::setKeyString(root, std::string(kTtsProgId) + "\\CurVer", nullptr, "ZorvTTSCom.Application.1");
  if (com::SUCCEEDED(hr)) hr = com::registerTypeLibrary(TtsTypeLibrary(), program);
  return hr;
}

com::HRESULT UnregisterTtsServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  // The results are not looked at, so a key that is already gone does not keep the later ones from
  // being deleted, and the call returns S_OK.
  com::deleteKeyTree(root, "AppID\\" + APPID_zorvtts.str());
  com::deleteKeyTree(root, "AppID\\zorvtts.EXE");
  com::unregisterClass(TtsClass());
  com::deleteKeyTree(root, "TypeLib\\" + LIBID_ZorvTTSComLib.str());
  com::deleteKeyTree(root, "Interface\\" + ITTSCom::iid.str());
  return com::S_OK;
}

int TtsServerMain(int argc, char** argv) {
  TtsApplication app(argc, argv);
  const int code = app.Run();
  return app.code != 0 ? app.code : code;
}

}  // namespace tts
