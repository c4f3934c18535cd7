// MemoryTranslationSink: collects the translated text in memory until it is taken.
#pragma once

#include <mutex>
#include <string>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"

namespace ej {

class MemoryTranslationSink final
    : public ComObject<MemoryTranslationSink, DualImpl<ITranslationSink>, IMemoryTranslationSink> {
 public:
  HRESULT WriteCharacters(BSTR data) override;
  // Everything collected so far, which is then forgotten.
  HRESULT ExtractTranslatedText(BSTR* data) override;

 private:
  std::mutex lock_;
  std::string text_;
};

ComPtr<IClassFactory> makeMemorySinkClassObject();

}  // namespace ej
