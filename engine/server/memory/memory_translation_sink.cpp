/*
 * Gathers written text as ANSI bytes under one mutex, and a take returns the joined text and
 * empties the buffer.
 */
#include "engine/server/memory/memory_translation_sink.h"

#include "engine/server/contract/ansi_text.h"
#include "platform/com/class_factory.h"
#include "platform/com/stream.h"

namespace ej {

HRESULT MemoryTranslationSink::WriteCharacters(BSTR data) {
  return guarded(
      [&] {
        // Converted before the lock is taken, so the lock covers only the append.
        std::string bytes = AnsiOf(data);
        std::lock_guard guard(lock_);
        text_ += bytes;
        return S_OK;
      },
      STG_E_READFAULT);
}

HRESULT MemoryTranslationSink::ExtractTranslatedText(BSTR* data) {
  if (!data) return E_POINTER;
  return guarded(
      [&] {
        std::lock_guard guard(lock_);
        *data = NewBstrOfAnsi(text_);
        // Cleared only after the BSTR exists, so an exception in the conversion leaves the text to
        // be taken again.
        text_.clear();
        return S_OK;
      },
      STG_E_READFAULT);
}

ComPtr<IClassFactory> makeMemorySinkClassObject() {
  return ClassFactory<MemoryTranslationSink>::create().as<IClassFactory>();
}

}  // namespace ej
