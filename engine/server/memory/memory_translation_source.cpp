/*
 * Holds one text as bytes under a mutex: SpecifySourceText fills it, and the first read converts
 * and empties it.
 */
#include "engine/server/memory/memory_translation_source.h"

#include "engine/server/contract/ansi_text.h"
#include "platform/com/class_factory.h"
#include "platform/com/stream.h"

namespace ej {

HRESULT MemoryTranslationSource::SpecifySourceText(INT nBytes, const uint8_t* data) {
  // A null pointer passes only with a count of zero, which sets an empty text.
  if (nBytes < 0 || (nBytes > 0 && !data)) return E_INVALIDARG;
  return guarded([&] {
    std::lock_guard guard(lock_);
    // Replaces whatever has not been read yet; it does not append.
    text_.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(nBytes));
    return S_OK;
  });
}

HRESULT MemoryTranslationSource::ReadCharacters(BSTR* data) {
  if (!data) return STG_E_INVALIDPOINTER;
  return guarded(
      [&] {
        std::lock_guard guard(lock_);
        *data = NewBstrOfAnsi(text_);
        text_.clear();
        return S_OK;
      },
      STG_E_READFAULT);
}

ComPtr<IClassFactory> makeMemorySourceClassObject() {
  return ClassFactory<MemoryTranslationSource>::create().as<IClassFactory>();
}

}  // namespace ej
