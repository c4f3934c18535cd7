/*
 * Describes IVzwordbook as IAppletInterface with no members added, and registers both with a proxy
 * so that calls can cross processes.
 */
#include "wordbook/contract/vzwordbook_interface.h"

namespace wordbook {

using namespace platform::com;

const desc::Interface& IVzwordbook::descriptor() {
  static const desc::Interface d{iid, "IVzwordbook", &shell::IAppletInterface::descriptor(), {}};
  return d;
}

namespace {

class VzwordbookProxy final : public shell::AppletProxy<IVzwordbook> {
 public:
  using AppletProxy::AppletProxy;
};

}  // namespace

void RegisterVzwordbookInterfaces() {
  // Initialising the static runs the registrations once per process; later calls find it set.
  static const bool once = [] {
    shell::RegisterAppletInterface();
    desc::registerInterface(IVzwordbook::descriptor());
    registerProxy<VzwordbookProxy>();
    return true;
  }();
  (void)once;
}

}  // namespace wordbook
