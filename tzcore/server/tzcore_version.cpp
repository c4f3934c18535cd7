// The version record of the tzcore program and its version class.
#include "shell/version/version_record.h"
#include "shell/version/zorv_version.h"
#include "tzcore/server/tzcore_server.h"

ZORV_VERSION_RECORD(tzcoreVersionRecord, "041103a4", "1, 0, 0, 1", "和英翻訳エンジン エンジンモジュール",
                    "tzcore.exe");

namespace tzcore {

namespace {
struct VersionTag {
  static const void* anchor() { return tzcoreVersionRecord; }
};
}  // namespace

ComPtr<IClassFactory> makeVersionClassObject() {
  return ClassFactory<shell::version::ModuleVersionClass<VersionTag>>::create().as<IClassFactory>();
}

}  // namespace tzcore
