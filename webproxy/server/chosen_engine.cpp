/*
 * Creates a translation engine from its ProgID and loads saved preferences into a preferences
 * object. CreateEngine looks up the class, starts the engine, fetches its default preferences and
 * sets them on it. LoadSavedPreferences then needs such an object and an open key: it copies the
 * binary value into a global memory block, wraps that in a stream and lets the object load itself
 * from it.
 */
#include "webproxy/server/chosen_engine.h"

#include <cstring>
#include <vector>

#include "platform/com/activation.h"
#include "platform/text/bstr.h"
#include "platform/win/global_memory.h"
#include "webproxy/prefs/pref_file.h"

namespace webgate {

namespace com = platform::com;
namespace win = platform::win;

void ChosenEngine::CreateEngine() {
  engine = nullptr;
  preferences = nullptr;
  try {
    com::CLSID clsid{};
    // Widens byte by byte, which is right for ASCII ProgIDs only.
    std::u16string progId(engineProgId.begin(), engineProgId.end());
    if (com::FAILED(com::CLSIDFromProgID(progId.c_str(), &clsid)))
      throw TranslationEngineCreationError_CannotBeFound();
    // The engine's interfaces cross to its process only when this process knows them.
    ej::registerEngineInterfaces();
    if (com::FAILED(com::createInstance(clsid, com::CLSCTX_SERVER, engine)) || !engine)
      throw TranslationEngineCreationError_CannotBeStarted();
    ComPtr<com::IUnknown> defaults;
    ThrowIfFailed(engine->GetDefaultPreferences(defaults.put()));
    if (defaults) preferences = defaults.as<ITranslationPreferences>();
    if (!preferences) throw TranslationPreferencesCreationError_CannotBeStarted();
    ThrowIfFailed(engine->SetPreferences(preferences.get()));
  } catch (...) {
    // Drops an engine that started but got no preferences, so callers never see half a pair.
    engine = nullptr;
    preferences = nullptr;
    throw;
  }
}

void LoadSavedPreferences(ITranslationPreferences* preferences, platform::registry::HKEY key,
                          const std::string& valueName) {
  RegistryInterfaceOnKey onKey(key);
  std::vector<uint8_t> image;
  bool read = onKey.GetBinary(valueName.c_str(), image);
  // The key belongs to the caller; detaching keeps onKey's destructor from closing it on the
  // return and on the throws below.
  onKey.Detach();
  if (!read || !preferences) throw SavedPreferencesError();
  win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, image.size());
  if (!block) throw SavedPreferencesError();
  // Declared before the stream, so it is destroyed after it. The stream is made with false for
  // deleting the block, which leaves this the one place that frees it.
  struct FreeBlock {
    win::HGLOBAL b;
    ~FreeBlock() { win::GlobalFree(b); }
  } freeBlock{block};
  void* bytes = win::GlobalLock(block);
  if (!bytes) throw SavedPreferencesError();
  std::memcpy(bytes, image.data(), image.size());
  win::GlobalUnlock(block);
  ComPtr<com::IStream> stream;
  if (com::FAILED(com::CreateStreamOnHGlobal(block, false, stream.put())) || !stream)
    throw SavedPreferencesError();
  ComPtr<com::IPersistStream> persist;
  if (com::FAILED(preferences->QueryInterface(com::IPersistStream::iid, persist.putVoid())) || !persist)
    throw SavedPreferencesError();
  // A damaged image must not give a connection an engine that then fails on every page.
  if (com::FAILED(persist->Load(stream.get()))) throw SavedPreferencesError();
}

}  // namespace webgate
