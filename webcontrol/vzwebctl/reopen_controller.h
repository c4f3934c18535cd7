// The page re-open controller's command: checks that the proxy listens, asks the browser for
// the address it shows and has it open the same page through the proxy in the asked mode. The
// errors of a run are kept; only the last one is shown, when the program ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/types.h"
#include "platform/win/dde.h"
#include "platform/win/handles.h"

namespace webctl {

using platform::com::HRESULT;

inline constexpr char kServerNotRunning[] = "ホームページ翻訳サーバを動かしてください。";
inline constexpr char kRunInternetExplorer[] = "Internet Explorer を動かしてください。";
inline constexpr char kRunNetscape[] = "Netscape を動かしてください。";
inline constexpr char kRunWebSettings[] = "ホームページ翻訳設定を実行してください。";
inline constexpr char kErrorCaption[] = "Error";
inline constexpr char kMutexName[] = "ZorvVzwebctl";

// What the proxy's application object says.
enum class ProxyState {
  kNotRegistered,  // its ProgID is unknown
  kNotCreated,     // the object could not be made
  kReadFailed,     // Running could not be read
  kStopped,
  kRunning,
};

class ProxyProbe {
 public:
  virtual ~ProxyProbe() = default;
  // `hr` gets the failure code of kNotRegistered and kReadFailed.
  virtual ProxyState Probe(HRESULT* hr) = 0;
};
// The proxy "ZorvVzwebgate.Application" reached through COM as a local server.
std::unique_ptr<ProxyProbe> MakeComProxyProbe();

struct BrowserChoice {
  const char* service;
  const char* error;  // UTF-8
};
// The browser of the proxy's "DefaultBrowser" value ('I' 'E', 'N' 'N'; anything else: not chosen).
BrowserChoice ChooseBrowser(std::optional<uint32_t> defaultBrowser);

class ReopenController {
 public:
  // `dde` may be not ready (the DDE start failed): every conversation then fails.
  ReopenController(ProxyProbe& proxy, platform::win::dde::Client& dde) : proxy_(proxy), dde_(dde) {}
  ~ReopenController();

  // The command of one panel entry; `mode` ("ej|", "e2j|") in code page 932. Only the first
  // command of the program acts; a mode that is no prefix is refused with E_INVALIDARG.
  HRESULT Reopen(std::string_view mode);

  // The last error of the run (UTF-8), empty when there was none.
  const std::string& PendingError() const { return pendingError_; }

 private:
  ProxyProbe& proxy_;
  platform::win::dde::Client& dde_;
  platform::win::HANDLE mutex_ = nullptr;
  std::string pendingError_;
};

}  // namespace webctl
