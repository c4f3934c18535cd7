// ISpecifyPropertyPages: how an object names the property pages that edit it.
#pragma once

#include "platform/com/unknown.h"

namespace platform::com {

// A counted array of class identifiers; the callee allocates pElems with CoTaskMemAlloc and the
// caller frees it with CoTaskMemFree.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown {
  static constexpr IID iid = guid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetPages(CAUUID* pages) = 0;
};

}  // namespace platform::com
