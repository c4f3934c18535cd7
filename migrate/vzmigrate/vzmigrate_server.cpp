/*
 * Runs the program in one of three ways, chosen from the command line: write the registry entries,
 * remove them, or serve. Serving registers one class object and then pumps messages on the main
 * thread. When the module's lock count falls to zero, the zero handler suspends the class object
 * and posts WM_QUIT; the loop checks the count once more before the server really ends.
 */
#include "migrate/vzmigrate/vzmigrate_server.h"

#include "migrate/vzmigrate/migrate_interfaces.h"
#include "migrate/vzmigrate/user_dict_exporter.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/reg_api.h"
#include "platform/text/ascii.h"
#include "platform/win/messages.h"

namespace vzmigrate {

namespace reg = platform::registry;
namespace win = platform::win;
using namespace platform::com;

namespace {

// Shared by RegisterServer and UnregisterServer, so that both work on the same keys.
ClassRegistration Registration() {
  return {CLSID_VZUserDictExporter,
          kExporterProgId,
          kExporterVersionedProgId,
          "VZUserDictExporter Class",
          APPID_vzmigrate.str(),
          true,
          ""};
}

enum class Switch { Run, RegServer, UnregServer };

// A switch counts after "-" or "/" as the whole rest of the line, compared without case.
Switch FindSwitch(int argc, char** argv) {
  // The arguments are joined with blanks and tried from each "-" or "/" on: "-RegServer" matches,
  // "-RegServer x" does not, and "-Embedding" falls through to Run.
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '-' && line[i] != '/') continue;
    const std::string_view rest = std::string_view(line).substr(i + 1);
    if (platform::text::SameAsciiNoCase(rest, "UnregServer")) return Switch::UnregServer;
    if (platform::text::SameAsciiNoCase(rest, "RegServer")) return Switch::RegServer;
  }
  return Switch::Run;
}

// An exit status holds eight bits, so the low byte of the failure is kept: 0x80070005 gives 5. A
// low byte of zero becomes 1, or the failure would look like success.
int ExitStatusOf(HRESULT hr) {
  if (SUCCEEDED(hr)) return 0;
  const int low = static_cast<int>(static_cast<std::uint32_t>(hr) & 0xFF);
  return low != 0 ? low : 1;
}

}  // namespace

// The steps stop at the first failure, which is returned; entries written before it stay.
HRESULT RegisterServer(const std::string& program) {
  registerMigrateInterfaces();
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_vzmigrate.str();
  const std::string classKey = "CLSID\\" + CLSID_VZUserDictExporter.str();
  HRESULT hr = setKeyString(root, "AppID\\" + appId, nullptr, "vzmigrate");
  if (SUCCEEDED(hr)) hr = setKeyString(root, "AppID\\vzmigrate.EXE", "AppID", appId);
  if (SUCCEEDED(hr)) hr = registerClass(Registration(), shortModulePath(program));
  if (SUCCEEDED(hr))
    hr = setKeyString(root, std::string(kExporterProgId) + "\\CurVer", nullptr, kExporterVersionedProgId);
  if (SUCCEEDED(hr)) hr = setKeyString(root, classKey + "\\Programmable", nullptr, "");
  if (SUCCEEDED(hr)) hr = registerTypeLibrary(migrateTypeLibrary(), program);
  return hr;
}

// Results are not examined, so a key that is already gone does not keep the others from being
// removed.
HRESULT UnregisterServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  unregisterClass(Registration());
  deleteKeyTree(root, "AppID\\" + APPID_vzmigrate.str());
  deleteKeyTree(root, "AppID\\vzmigrate.EXE");
  return S_OK;
}

int RunServer() {
  // The exporter lives in the main thread's single-threaded apartment: its calls and the sink
  // calls it makes go through this thread's queue.
  CoInitialize(nullptr);
  registerMigrateInterfaces();
  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  // Peeking creates the thread's message queue; without one, PostThreadMessage could not deliver
  // WM_QUIT.
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);
  // The handler is set before the class object is registered, so it is in place for the first
  // client. It posts to the saved thread id because it need not run on the main thread.
  ServerModule::process().setZeroHandler([mainThread] {
    CoSuspendClassObjects();
    // A client that reached the class object just before the suspension got its object: the
    // server stays for it.
    if (ServerModule::process().lockCount() > 0) {
      CoResumeClassObjects();
      return;
    }
    win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(CLSID_VZUserDictExporter, MakeExporterClassObject().get(),
                                   CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie))) {
    CoUninitialize();
    return 2;
  }
  for (;;) {
    win::MSG m;
    // GetMessage gives 0 for WM_QUIT, which ends this inner loop but not yet the server.
    while (win::GetMessage(&m, win::HWND_NULL, 0, 0) > 0) {
      win::TranslateMessage(&m);
      win::DispatchMessage(&m);
    }
    // An object may have been made between the posting of WM_QUIT and its arrival. Then the class
    // is offered again, and the next fall to zero posts a new WM_QUIT.
    if (ServerModule::process().lockCount() == 0) break;
    CoResumeClassObjects();
  }
  CoRevokeClassObject(cookie);
  // Cleared before the apartment ends, so that releases during the teardown post nothing more.
  ServerModule::process().setZeroHandler(nullptr);
  CoUninitialize();
  return 0;
}

int VzmigrateMain(int argc, char** argv) {
  switch (FindSwitch(argc, argv)) {
    case Switch::RegServer: {
      // Registration runs no message loop, so it uses the multithreaded apartment; serving sets up
      // its own.
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      const HRESULT hr = RegisterServer(programPath());
      CoUninitialize();
      return ExitStatusOf(hr);
    }
    case Switch::UnregServer: {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      const HRESULT hr = UnregisterServer();
      CoUninitialize();
      return ExitStatusOf(hr);
    }
    case Switch::Run:
      break;
  }
  return RunServer();
}

}  // namespace vzmigrate
