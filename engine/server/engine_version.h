// EJEngineVersion: answers IZorvVersion for the vzcore program file.
#pragma once

#include "shell/version/zorv_version.h"

namespace ej {

using namespace platform::com;

struct EngineVersionTag {
  static const void* anchor();
};
using EngineVersion = shell::version::ModuleVersionClass<EngineVersionTag>;

ComPtr<IClassFactory> makeEngineVersionClassObject();

}  // namespace ej
