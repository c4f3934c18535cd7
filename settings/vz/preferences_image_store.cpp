/*
 * Keeps a preferences object as one binary registry value, in the format the object itself writes
 * to a stream. Saving goes from the object through a memory stream and a byte vector to the
 * registry; loading goes the opposite way. When there is no usable value, loading saves the
 * object's present state instead, so a first load creates the value.
 */
#include "settings/vz/preferences_image_store.h"

#include <cstring>
#include <vector>

#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "platform/win/global_memory.h"

namespace vzsettings {

namespace reg = platform::registry;
namespace win = platform::win;
using namespace platform::com;

namespace {

struct Key {
  reg::HKEY h = nullptr;
  ~Key() {
    if (h) reg::RegCloseKey(h);
  }
};

// Opens (making each missing level) the key of the image.
reg::LSTATUS OpenStoreKey(Key* key) {
  return reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kPreferencesKey, &key->h, nullptr);
}

// A block's bytes, or empty when it cannot be read.
std::vector<uint8_t> BytesOf(HGLOBAL block) {
  std::vector<uint8_t> out;
  const size_t size = win::GlobalSize(block);
  if (const void* p = win::GlobalLock(block)) {
    out.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
    win::GlobalUnlock(block);
  }
  return out;
}

}  // namespace

HRESULT SavePreferencesImage(IPersistStream* prefs) {
  if (!prefs) return E_POINTER;
  ComPtr<IStream> stream;
  // True makes the stream own its block, so the bytes are copied out while the stream lives and
  // the block is not freed here.
  HRESULT hr = CreateStreamOnHGlobal(nullptr, true, stream.put());
  if (SUCCEEDED(hr)) hr = prefs->Save(stream.get(), false);
  if (FAILED(hr)) return hr;
  // Exactly the bytes written: the stream's end, not whatever the block may hold past it.
  uint64_t end = 0;
  hr = stream->Seek(0, STREAM_SEEK_CUR, &end);
  HGLOBAL block = nullptr;
  if (SUCCEEDED(hr)) hr = GetHGlobalFromStream(stream.get(), &block);
  if (FAILED(hr)) return hr;
  std::vector<uint8_t> image = BytesOf(block);
  // A block of 512 bytes with the stream's end at 300 gives a 300-byte image; a block shorter than
  // the end is an error.
  if (image.size() < end) return E_FAIL;
  image.resize(end);
  Key key;
  reg::LSTATUS status = OpenStoreKey(&key);
  if (status == reg::ERROR_SUCCESS)
    status = reg::RegSetValueEx(key.h, kPreferencesValue, reg::REG_BINARY, image.data(),
                                static_cast<reg::DWORD>(image.size()));
  return status == reg::ERROR_SUCCESS ? S_OK : hresultFromRegistry(status);
}

HRESULT LoadPreferencesImage(IPersistStream* prefs) {
  if (!prefs) return E_POINTER;
  std::vector<uint8_t> image;
  {
    Key key;
    if (OpenStoreKey(&key) != reg::ERROR_SUCCESS) return SavePreferencesImage(prefs);
    reg::DWORD type = 0, size = 0;
    // Asks for type and size only; a missing, empty or non-binary value is replaced by the
    // object's present state.
    if (reg::RegQueryValueEx(key.h, kPreferencesValue, &type, nullptr, &size) != reg::ERROR_SUCCESS ||
        type != reg::REG_BINARY || size == 0)
      return SavePreferencesImage(prefs);
    image.resize(size);
    reg::LSTATUS status = reg::RegQueryValueEx(key.h, kPreferencesValue, &type, image.data(), &size);
    if (status != reg::ERROR_SUCCESS) return hresultFromRegistry(status);
    if (type != reg::REG_BINARY) return E_FAIL;  // replaced between the two reads
    // The second read may have returned fewer bytes than the first announced.
    image.resize(size);
  }
  HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, image.size());
  if (!block) return E_OUTOFMEMORY;
  if (void* p = win::GlobalLock(block)) {
    std::memcpy(p, image.data(), image.size());
    win::GlobalUnlock(block);
  }
  HRESULT hr;
  {
    ComPtr<IStream> stream;
    // False leaves the block with this function, so the inner scope drops its stream reference
    // before GlobalFree, and the block is freed even when the load fails.
    hr = CreateStreamOnHGlobal(block, false, stream.put());
    if (SUCCEEDED(hr)) hr = prefs->Load(stream.get());
  }
  win::GlobalFree(block);
  return hr;
}

}  // namespace vzsettings
