/*
 * Runs one re-open command: take the program-wide mutex, probe the proxy through COM, pick the
 * browser from the preferences, then hold two DDE conversations with it, one to learn the address
 * and one to open the rewritten page. Problems the user can act on go into pendingError_, and
 * Reopen may still return S_OK with one set, so callers must look at both. The probe sits behind
 * ProxyProbe, so another implementation can be passed in.
 */
#include "webcontrol/vzwebctl/reopen_controller.h"

#include "platform/com/activation.h"
#include "platform/win/named_mutex.h"
#include "webcontrol/vzwebctl/page_address.h"
#include "webproxy/contract/proxy_app_interface.h"
#include "webproxy/prefs/pref_file.h"

namespace webctl {

namespace com = platform::com;
namespace dde = platform::win::dde;

namespace {

constexpr uint32_t kInternetExplorer = webgate::CharacterCode("IE");
constexpr uint32_t kNetscape = webgate::CharacterCode("NN");
// The first request's answer carries the address the rest of the run depends on; the second one's
// answer is dropped.
constexpr platform::win::DWORD kInfoTimeoutMs = 10'000;
constexpr platform::win::DWORD kOpenTimeoutMs = 1'000;

class ComProxyProbe final : public ProxyProbe {
 public:
  ProxyState Probe(HRESULT* hr) override {
    com::CLSID clsid{};
    *hr = com::CLSIDFromProgID(u"ZorvVzwebgate.Application", &clsid);
    if (com::FAILED(*hr)) return ProxyState::kNotRegistered;
    webgate::registerProxyAppInterface();
    com::ComPtr<webgate::IHTTPProxyTranslationApp> proxy;
    // The creation code is not stored: `*hr` still holds the successful ProgID lookup when
    // kNotCreated is returned. A success that yields no object counts as not created too.
    if (com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_LOCAL_SERVER,
                                          webgate::IHTTPProxyTranslationApp::iid, proxy.putVoid())) ||
        !proxy)
      return ProxyState::kNotCreated;
    com::LONG running = 0;
    *hr = proxy->get_Running(&running);
    if (com::FAILED(*hr)) return ProxyState::kReadFailed;
    return running ? ProxyState::kRunning : ProxyState::kStopped;
  }
};

}  // namespace

std::unique_ptr<ProxyProbe> MakeComProxyProbe() { return std::make_unique<ComProxyProbe>(); }

// An empty optional equals neither code, so a missing preference ends in the last line: iexplore
// is still tried, but the error asks the user to run the settings program.
BrowserChoice ChooseBrowser(std::optional<uint32_t> defaultBrowser) {
  if (defaultBrowser == kInternetExplorer) return {"iexplore", kRunInternetExplorer};
  if (defaultBrowser == kNetscape) return {"netscape", kRunNetscape};
  return {"iexplore", kRunWebSettings};
}

ReopenController::~ReopenController() {
  if (mutex_) platform::win::CloseHandle(mutex_);
}

HRESULT ReopenController::Reopen(std::string_view mode) {
  if (!IsModePrefix(mode)) return com::E_INVALIDARG;
  // One command per program: the name stays taken until the program ends.
  if (mutex_) return com::S_OK;
  platform::win::HANDLE mutex = platform::win::CreateMutex(true, kMutexName);
  // The error code has to be read straight after CreateMutex, before another call can replace it.
  // An existing name still yields a valid handle, so only this code tells the two cases apart.
  const bool existed = platform::win::GetLastError() == platform::win::ERROR_ALREADY_EXISTS;
  if (!mutex) return com::E_FAIL;
  if (existed) {
    // This handle belongs to the failed claim and is closed here, as the destructor closes only
    // mutex_. The caller gets S_OK with no pending error, so a second program ends quietly.
    platform::win::CloseHandle(mutex);
    return com::S_OK;
  }
  // Kept whatever happens below, so a later Reopen on this object returns early even if this one
  // fails.
  mutex_ = mutex;

  HRESULT hr = com::S_OK;
  switch (proxy_.Probe(&hr)) {
    case ProxyState::kNotRegistered:
      // Here the failure code is the only report; no message is left for the user.
      return hr;
    case ProxyState::kReadFailed:
      // A proxy that cannot say whether it listens is no use to the browser either.
      pendingError_ = kServerNotRunning;
      return hr;
    case ProxyState::kNotCreated:
    case ProxyState::kStopped:
      pendingError_ = kServerNotRunning;
      return com::S_OK;
    case ProxyState::kRunning:
      break;
  }

  std::optional<uint32_t> chosen;
  {
    // The inner block ends the life of the preference object before the browser is contacted.
    webgate::RARuzad2MainPrefFile prefs;
    uint32_t value = 0;
    if (prefs.GetDWORD(webgate::pref::kDefaultBrowser, value)) chosen = value;
  }
  const BrowserChoice browser = ChooseBrowser(chosen);

  std::optional<std::string> address;
  if (dde::Client::Conversation info = dde_.Connect(browser.service, "WWW_GetWindowInfo")) {
    // A browser that connects but gives no answer sets no error; the run then stops at the address
    // check below.
    if (std::optional<std::string> answer =
            dde_.Request(info, "0xFFFFFFFF", dde::kTextFormat, kInfoTimeoutMs))
      address = AddressFromWindowInfo(*answer);
  } else {
    pendingError_ = browser.error;
  }
  if (!address) return com::S_OK;
  std::optional<std::string> target = ReopenAddress(*address, mode);
  if (!target) return com::S_OK;  // a file or a secure page: nothing to do
  std::optional<std::string> item = OpenURLItem(*target);
  if (!item) return com::S_OK;
  dde::Client::Conversation open = dde_.Connect(browser.service, "WWW_OpenURL");
  if (!open) {
    pendingError_ = browser.error;
    return com::S_OK;
  }
  // The result is ignored, so a timeout here is not reported as an error.
  dde_.Request(open, *item, dde::kTextFormat, kOpenTimeoutMs);  // the answer says nothing we use
  return com::S_OK;
}

}  // namespace webctl
