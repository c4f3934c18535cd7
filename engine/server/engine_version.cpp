// The version record of the vzcore program and its version class.
#include "engine/server/engine_version.h"

#include "platform/com/class_factory.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vzcoreVersionRecord, "041103a4", "1, 0, 0, 1", "英和翻訳エンジン エンジンモジュール",
                    "vzcore.exe");

namespace ej {

const void* EngineVersionTag::anchor() { return vzcoreVersionRecord; }

ComPtr<IClassFactory> makeEngineVersionClassObject() {
  return ClassFactory<EngineVersion>::create().as<IClassFactory>();
}

}  // namespace ej
