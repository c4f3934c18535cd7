// Stopping the two components that can stay resident through a log-in entry, the hot-key
// watcher and the web translation proxy, before the uninstaller removes their files.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/com/guid.h"

namespace shell::cleanaway {

// A box the user must answer, without owner, captioned "アンインストール" (text in UTF-8).
using Notify = std::function<void(const std::string& text)>;

inline constexpr char kCaption[] = "アンインストール";
inline constexpr char kWatcherStopped[] = "Quorelホットキー監視制御モジュールの常駐は解除されました。";
inline constexpr char kProxyStopped[] = "ホームページ翻訳サーバの常駐は解除されました。";
inline constexpr char kWatcherNotStopped[] =
    "Quorelホットキー監視制御モジュールの常駐を解除できませんでした。";
inline constexpr char kProxyNotStopped[] = "ホームページ翻訳サーバの常駐を解除できませんでした。";

// How long a stopped server may take to end before the uninstaller goes on anyway, and how
// often that is looked at.
struct Settling {
  std::chrono::milliseconds limit{10000};
  std::chrono::milliseconds poll{50};
};

enum class StopResult {
  kSkipped,      // not installed, not creatable, or (the proxy) not running: nothing touched
  kNotResident,  // reached, and it was not resident
  kStopped,      // it was resident and is no more
  kFailed,       // the call to stop it failed: the user was told so
};

// The watcher is started through COM when it is not running, as only it can remove its log-in
// entry; it is told to stop being resident.
StopResult StopHotKeyWatcher(const Notify& notify, const Settling& settling = {});
// The proxy is asked only when it runs already: reading its state through the settings program
// would start it.
StopResult StopWebProxy(const Notify& notify, const Settling& settling = {});

// Whether a server process serves `clsid` now, found without starting one.
bool ServerRunning(const platform::com::CLSID& clsid);
// Returns once no process serves `clsid`, or when the limit has passed.
void WaitUntilServerEnds(const platform::com::CLSID& clsid, const Settling& settling);

}  // namespace shell::cleanaway
