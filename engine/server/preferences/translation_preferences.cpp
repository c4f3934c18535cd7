/*
 * Keeps translation preferences as ordered pairs of ANSI tag and value, with a changed flag and a
 * change count, under one mutex. Callers pass BSTRs, which are converted at the edge. Loading and
 * saving go through a stream image of little-endian lengths and raw bytes; the storage forms open
 * a stream named CONTENTS and hand it to the stream forms. Clone and MergeInPreferences copy pair
 * by pair through the public interface, so copied pairs count as changes.
 */
#include "engine/server/preferences/translation_preferences.h"

#include <atomic>
#include <cstring>

#include "engine/server/contract/ansi_text.h"
#include "engine/server/contract/engine_classes.h"
#include "platform/com/activation.h"
#include "platform/com/class_factory.h"

namespace ej {

namespace {

// One hook for the whole process, null until SetPreferencesValidator is called; atomic so that it
// can be set while other threads validate.
std::atomic<PreferencesValidator> validator{nullptr};

constexpr const OLECHAR* kContentsStream = u"CONTENTS";

// Reads exactly `size` bytes: the stream's own error, or STG_E_READFAULT for a short read.
HRESULT ReadExactly(IStream* stream, void* buffer, uint32_t size) {
  // A stream may report success and still deliver fewer bytes, so the count is checked apart from
  // the result.
  ULONG got = 0;
  HRESULT hr = stream->Read(buffer, size, &got);
  if (FAILED(hr)) return hr;
  return got == size ? S_OK : STG_E_READFAULT;
}

HRESULT ReadLength(IStream* stream, uint32_t* length) {
  // Put together byte by byte, so the image reads the same whatever the machine's byte order: 04
  // 00 00 00 gives 4.
  uint8_t b[4];
  HRESULT hr = ReadExactly(stream, b, 4);
  if (FAILED(hr)) return hr;
  *length = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return S_OK;
}

HRESULT ReadText(IStream* stream, std::string* text) {
  uint32_t length = 0;
  HRESULT hr = ReadLength(stream, &length);
  if (FAILED(hr)) return hr;
  // Checked before the buffer is sized, so a damaged length cannot ask for gigabytes. A length
  // equal to the limit is accepted.
  if (length > kMaxPreferenceLength) return STG_E_READFAULT;
  text->assign(length, '\0');
  return length ? ReadExactly(stream, text->data(), length) : S_OK;
}

// Writes all of `size` bytes: the stream's own error, or STG_E_WRITEFAULT for a short write.
HRESULT WriteAll(IStream* stream, const void* data, uint32_t size) {
  ULONG put = 0;
  HRESULT hr = stream->Write(data, size, &put);
  if (FAILED(hr)) return hr;
  return put == size ? S_OK : STG_E_WRITEFAULT;
}

HRESULT WriteLength(IStream* stream, uint32_t n) {
  const uint8_t b[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  return WriteAll(stream, b, 4);
}

HRESULT WriteText(IStream* stream, const std::string& text) {
  HRESULT hr = WriteLength(stream, static_cast<uint32_t>(text.size()));
  // An empty text is its zero length alone; no write of zero bytes follows.
  if (FAILED(hr) || text.empty()) return hr;
  return WriteAll(stream, text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace

void SetPreferencesValidator(PreferencesValidator v) { validator.store(v); }

// Returns a copy, so the caller can walk the pairs and call other objects without holding the
// lock.
TranslationPreferences::Pairs TranslationPreferences::Snapshot() const {
  std::lock_guard guard(lock_);
  return pairs_;
}

HRESULT TranslationPreferences::GetPreference(BSTR prefName, BSTR* prefValue) {
  return guarded([&] {
    if (!prefValue) return E_POINTER;
    *prefValue = nullptr;
    std::string tag = AnsiOf(prefName);
    std::lock_guard guard(lock_);
    auto it = pairs_.find(tag);
    // An absent tag is an error and leaves the result null, while a tag with an empty value
    // succeeds.
    if (it == pairs_.end()) return E_INVALIDARG;
    *prefValue = NewBstrOfAnsi(it->second);
    return S_OK;
  });
}

HRESULT TranslationPreferences::SetPreference(BSTR prefName, BSTR prefValue) {
  return guarded([&] {
    // Both conversions come before the lock, so if one throws, neither the pairs nor the count has
    // changed.
    std::string tag = AnsiOf(prefName), value = AnsiOf(prefValue);
    std::lock_guard guard(lock_);
    // Setting a tag to the value it already has is still a change and raises the count.
    pairs_.insert_or_assign(std::move(tag), std::move(value));
    changed_ = true;
    ++changeCount_;
    return S_OK;
  });
}

HRESULT TranslationPreferences::ClearPreference(BSTR prefName) {
  return guarded([&] {
    std::string tag = AnsiOf(prefName);
    std::lock_guard guard(lock_);
    // Removal touches neither changed_ nor changeCount_.
    return pairs_.erase(tag) ? S_OK : E_INVALIDARG;
  });
}

HRESULT TranslationPreferences::ClearAllPreferences() {
  std::lock_guard guard(lock_);
  pairs_.clear();
  return S_OK;
}

HRESULT TranslationPreferences::GetIthPreferenceTag(INT index, BSTR* prefName) {
  return guarded([&] {
    if (!prefName) return E_POINTER;
    *prefName = nullptr;
    std::lock_guard guard(lock_);
    // The sign is tested first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= pairs_.size()) return E_INVALIDARG;
    *prefName = NewBstrOfAnsi(std::next(pairs_.begin(), index)->first);
    return S_OK;
  });
}

HRESULT TranslationPreferences::IncrementChangeCount() {
  std::lock_guard guard(lock_);
  // Raises the count only; the object does not become dirty by this.
  ++changeCount_;
  return S_OK;
}

HRESULT TranslationPreferences::GetChangeCount(INT* changeCount) {
  if (!changeCount) return E_POINTER;
  std::lock_guard guard(lock_);
  *changeCount = changeCount_;
  return S_OK;
}

HRESULT TranslationPreferences::Clone(IUnknown** copied) {
  if (!copied) return E_POINTER;
  *copied = nullptr;
  return guarded([&] {
    // The copy is made through COM activation, so the class object must be registered in order for
    // Clone to work.
    HRESULT hr = CoCreateInstance(CLSID_TranslationPreferences, nullptr, CLSCTX_LOCAL_SERVER, IUnknown::iid,
                                  reinterpret_cast<void**>(copied));
    if (FAILED(hr)) return hr;
    ComPtr<ITranslationPreferences> target = ComPtr<IUnknown>(*copied).as<ITranslationPreferences>();
    if (!target) return E_FAIL;
    // Works from a snapshot, so this object's lock is free during the calls into the copy.
    for (const auto& [tag, value] : Snapshot()) {
      Bstr t = Bstr::Attach(NewBstrOfAnsi(tag)), v = Bstr::Attach(NewBstrOfAnsi(value));
      hr = target->SetPreference(t.Get(), v.Get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

// Overwrites equal tags and keeps the others. Locks are taken one call at a time and never across
// the loop, and pairs merged before a failure stay.
HRESULT TranslationPreferences::MergeInPreferences(IUnknown* from) {
  return guarded([&] {
    ComPtr<ITranslationPreferences> other;
    if (!from || FAILED(from->QueryInterface(ITranslationPreferences::iid, other.putVoid())) || !other)
      return E_INVALIDARG;
    for (INT i = 0;; ++i) {
      Bstr tag, value;
      HRESULT hr = other->GetIthPreferenceTag(i, tag.Receive());
      // The index past the last tag gives E_INVALIDARG, which here is the normal end of the list
      // and not a failure.
      if (hr == E_INVALIDARG) break;
      if (FAILED(hr)) return hr;
      hr = other->GetPreference(tag.Get(), value.Receive());
      if (FAILED(hr)) return hr;
      hr = SetPreference(tag.Get(), value.Get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT TranslationPreferences::Validate(IUnknown* errorInterface) {
  // Loaded once into a local, so the pointer that was tested is the one called even if the hook is
  // replaced meanwhile. The guarded result is dropped and the caller gets S_OK either way.
  if (PreferencesValidator v = validator.load())
    guarded([&] {
      v(this, errorInterface);
      return S_OK;
    });
  return S_OK;
}

HRESULT TranslationPreferences::ValidateDictionary(BSTR, IUnknown*) { return S_OK; }

HRESULT TranslationPreferences::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_TranslationPreferences;
  return S_OK;
}

HRESULT TranslationPreferences::IsDirty() {
  std::lock_guard guard(lock_);
  return changed_ ? S_OK : S_FALSE;
}

HRESULT TranslationPreferences::Load(IStream* stream) {
  std::lock_guard guard(lock_);
  // The old pairs go before anything is checked or read, so a failed load never leaves them mixed
  // with new ones. The flag and the count are not touched.
  pairs_.clear();
  if (!stream) return STG_E_INVALIDPOINTER;
  return guarded(
      [&] {
        uint32_t count = 0;
        HRESULT hr = ReadLength(stream, &count);
        if (FAILED(hr)) return hr;
        // The count is only an upper bound for the loop and reserves nothing: with 0xFFFFFFFF and
        // one stored pair, the second read fails and the first pair stays.
        for (uint32_t i = 0; i < count; ++i) {
          std::string tag, value;
          hr = ReadText(stream, &tag);
          if (SUCCEEDED(hr)) hr = ReadText(stream, &value);
          if (FAILED(hr)) return hr;
          pairs_.emplace(std::move(tag), std::move(value));  // of two equal tags the first stays
        }
        return S_OK;
      },
      STG_E_READFAULT);
}

HRESULT TranslationPreferences::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return STG_E_INVALIDPOINTER;
  // Held for the whole save, so the count written first matches the pairs that follow.
  std::lock_guard guard(lock_);
  return guarded(
      [&] {
        HRESULT hr = WriteLength(stream, static_cast<uint32_t>(pairs_.size()));
        // Stops at the first failed write; the map's order makes equal contents give equal images.
        for (auto it = pairs_.begin(); SUCCEEDED(hr) && it != pairs_.end(); ++it) {
          hr = WriteText(stream, it->first);
          if (SUCCEEDED(hr)) hr = WriteText(stream, it->second);
        }
        if (FAILED(hr)) return hr;
        // Reached only once all has been written, so a failed save leaves the object marked as
        // changed.
        if (clearDirty) changed_ = false;
        return S_OK;
      },
      STG_E_WRITEFAULT);
}

HRESULT TranslationPreferences::GetSizeMax(uint64_t* size) {
  if (!size) return STG_E_INVALIDPOINTER;
  *size = kPreferencesSizeMax;
  return S_OK;
}

HRESULT TranslationPreferences::InitNew(IStorage* storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  ComPtr<IStream> stream;
  // Makes an empty CONTENTS stream to start from. The pairs and the change count stay; only the
  // flag is reset, and only if the stream was made.
  HRESULT hr = storage->CreateStream(kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     0, stream.put());
  if (FAILED(hr)) return hr;
  std::lock_guard guard(lock_);
  changed_ = false;
  return S_OK;
}

HRESULT TranslationPreferences::Load(IStorage* storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  return guarded(
      [&] {
        ComPtr<IStream> stream;
        HRESULT hr =
            storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
        if (FAILED(hr)) return hr;
        // No lock is taken in this overload: the stream form locks for itself, and std::mutex must
        // not be locked twice by one thread.
        return Load(stream.get());
      },
      STG_E_READFAULT);
}

HRESULT TranslationPreferences::Save(IStorage* storage, BOOL) {
  if (!storage) return STG_E_INVALIDPOINTER;
  return guarded(
      [&] {
        ComPtr<IStream> stream;
        HRESULT hr = storage->CreateStream(
            kContentsStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.put());
        if (FAILED(hr)) return hr;
        // Passes true whatever the caller gave, so a good save to storage clears the changed flag.
        return Save(stream.get(), true);
      },
      STG_E_WRITEFAULT);
}

HRESULT TranslationPreferences::SaveCompleted(IStorage*) { return S_OK; }
HRESULT TranslationPreferences::HandsOffStorage() { return S_OK; }

ComPtr<IClassFactory> makePreferencesClassObject() {
  return ClassFactory<TranslationPreferences>::create().as<IClassFactory>();
}

}  // namespace ej
