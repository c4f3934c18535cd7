// vtquickref --self-test: starts the program against a fresh home folder, does each page's
// main act once, closes the sheet and starts again to see that it comes back on the same
// page at the same place.
#pragma once

#include <string>

namespace quickref {

/// A fresh home and session folder for the self-test, made before the application object (whose
/// message pump opens the session) and removed at the end, so that a self-test run by hand
/// leaves the user's own settings alone.
class SelfTestHome {
 public:
  SelfTestHome();
  ~SelfTestHome();
  SelfTestHome(const SelfTestHome&) = delete;
  SelfTestHome& operator=(const SelfTestHome&) = delete;
  bool Made() const { return !home_.empty(); }

 private:
  std::string home_;
};

/// 0 when every step held; otherwise 1, with the failed step on the standard error. Runs on the
/// process's application object, with the event loop not yet running.
int RunSelfTest();

}  // namespace quickref
