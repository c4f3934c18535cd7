// MemoryTranslationSource: a whole text in memory, handed out by the first read.
#pragma once

#include <mutex>
#include <string>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"

namespace ej {

class MemoryTranslationSource final
    : public ComObject<MemoryTranslationSource, DualImpl<ITranslationSource>, IMemoryTranslationSource> {
 public:
  HRESULT SpecifySourceText(INT nBytes, const uint8_t* data) override;
  // The whole text on the first call, then the empty string (the end of the input).
  HRESULT ReadCharacters(BSTR* data) override;

 private:
  std::mutex lock_;  // the maker and the job's worker use it one after the other
  std::string text_;
};

ComPtr<IClassFactory> makeMemorySourceClassObject();

}  // namespace ej
