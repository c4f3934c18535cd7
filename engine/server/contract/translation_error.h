// ITranslationError: implemented by clients and called by the engine's error reporting. It is
// of the engine's interface family but belongs to the web proxy's type library, so it lives
// apart from the engine's own interfaces.
#pragma once

#include "platform/com/dispatch.h"

namespace ej {

using namespace platform::com;

struct ITranslationError : IDispatch {
  static constexpr IID iid = guid("{63E4E4DB-B19D-11D1-A563-006097780F96}");
  static const desc::Interface& descriptor();
  virtual HRESULT LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT arg2, VARIANT arg3,
                           VARIANT arg4, BSTR messageSummary) = 0;  // 1
};

}  // namespace ej
