/*
 * Keeps byte streams and named-stream storages in memory, on top of global memory blocks. A stream
 * is a position over a block that it shares with its clones: each has its own position, while the
 * bytes, the size and one mutex are common, so a write through one is seen by the others. A
 * storage maps names to such streams and hands out a clone when one is opened. The shared record
 * lives until the last stream over it goes, and frees the block then only if it owns it.
 */
#include "platform/com/stream.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/com/com_object.h"

namespace platform::com {

namespace win = platform::win;

// malloc(0) may return null, so an empty request takes one byte and null is left to mean out of
// memory.
void* CoTaskMemAlloc(size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void CoTaskMemFree(void* p) { std::free(p); }

namespace {

inline constexpr IID kIID_MemoryStream = guid("{5C0F1E4A-8A63-4B8E-9D0B-6F1D2C3A4B01}");

// The block shared by a stream and its clones.
struct SharedBlock {
  // Guards the block's contents and size, and also pos_ of the streams over it.
  std::mutex m;
  HGLOBAL block;
  bool owned;
  ~SharedBlock() {
    if (owned) win::GlobalFree(block);
  }
};

class MemoryStream final : public ComObject<MemoryStream, IStream> {
 public:
  static constexpr bool kHoldsModuleLock = false;
  explicit MemoryStream(std::shared_ptr<SharedBlock> b, uint64_t pos = 0) : b_(std::move(b)), pos_(pos) {}

  // Answers the private IID by which GetHGlobalFromStream recognises this class. The pointer given
  // out is the IStream one, and the downcast there relies on that.
  HRESULT queryExtra(REFIID riid, void** ppv) {
    if (riid != kIID_MemoryStream) return E_NOINTERFACE;
    *ppv = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  HGLOBAL block() const { return b_->block; }

  HRESULT Read(void* buffer, ULONG cb, ULONG* read) override {
    if (!buffer && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard l(b_->m);
    size_t size = win::GlobalSize(b_->block);
    // A position at or past the end reads nothing, which also keeps size - pos_ from wrapping.
    // With size 10, pos_ 8 and cb 5, n is 2 and the call still returns S_OK.
    size_t n = pos_ >= size ? 0 : std::min<size_t>(cb, size - pos_);
    if (n) {
      auto* data = static_cast<unsigned char*>(win::GlobalLock(b_->block));
      std::memcpy(buffer, data + pos_, n);
      win::GlobalUnlock(b_->block);
    }
    pos_ += n;
    if (read) *read = static_cast<ULONG>(n);
    return S_OK;
  }
  HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override {
    if (!buffer && cb) return STG_E_INVALIDPOINTER;
    std::lock_guard l(b_->m);
    if (written) *written = 0;
    size_t size = win::GlobalSize(b_->block);
    // The block grows to exactly the end of the write and does not shrink here: size 10, pos_ 8
    // and cb 5 give 13 bytes. If it cannot grow, pos_ stays put and *written is 0.
    if (pos_ + cb > size && !win::GlobalReAlloc(b_->block, pos_ + cb, 0)) return E_OUTOFMEMORY;
    if (cb) {
      auto* data = static_cast<unsigned char*>(win::GlobalLock(b_->block));
      std::memcpy(data + pos_, buffer, cb);
      win::GlobalUnlock(b_->block);
    }
    pos_ += cb;
    if (written) *written = cb;
    return S_OK;
  }
  // A position past the end is allowed, and the block is not resized for it. The checks come
  // before pos_ changes, so a refused seek leaves it alone.
  HRESULT Seek(int64_t move, DWORD origin, uint64_t* newPosition) override {
    std::lock_guard l(b_->m);
    int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        base = 0;
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<int64_t>(pos_);
        break;
      case STREAM_SEEK_END:
        base = static_cast<int64_t>(win::GlobalSize(b_->block));
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    // base is never negative, so only a forward move can overflow.
    if (move < 0 ? base + move < 0 : base > std::numeric_limits<int64_t>::max() - move)
      return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<uint64_t>(base + move);
    if (newPosition) *newPosition = pos_;
    return S_OK;
  }
  // Leaves pos_ as it is, even when the new end is before it; Read then returns nothing.
  HRESULT SetSize(uint64_t size) override {
    std::lock_guard l(b_->m);
    return win::GlobalReAlloc(b_->block, size, 0) ? S_OK : E_OUTOFMEMORY;
  }
  // Works through Read and Write in pieces of up to 4096 bytes, so the lock is not held between
  // them. That lets the target be a clone over the same block, whose Write takes the same
  // non-recursive mutex. The end of this stream stops the copy early with S_OK.
  HRESULT CopyTo(IStream* to, uint64_t cb, uint64_t* read, uint64_t* written) override {
    if (!to) return STG_E_INVALIDPOINTER;
    uint64_t done = 0, put = 0;
    unsigned char buf[4096];
    while (done < cb) {
      ULONG got = 0;
      Read(buf, static_cast<ULONG>(std::min<uint64_t>(sizeof buf, cb - done)), &got);
      if (got == 0) break;
      done += got;
      ULONG w = 0;
      HRESULT hr = to->Write(buf, got, &w);
      put += w;
      if (FAILED(hr)) return hr;
    }
    if (read) *read = done;
    if (written) *written = put;
    return S_OK;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(uint64_t, uint64_t, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(uint64_t, uint64_t, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    std::lock_guard l(b_->m);
    stat->cbSize = win::GlobalSize(b_->block);
    stat->grfMode = STGM_READWRITE;
    return S_OK;
  }
  HRESULT Clone(IStream** clone) override {
    if (!clone) return STG_E_INVALIDPOINTER;
    return guarded([&] {
      std::lock_guard l(b_->m);
      *clone = MemoryStream::create(b_, pos_).detach();
      return S_OK;
    });
  }

 private:
  std::shared_ptr<SharedBlock> b_;
  uint64_t pos_;
};

class MemoryStorage final : public ComObject<MemoryStorage, IStorage> {
 public:
  static constexpr bool kHoldsModuleLock = false;

  HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** out) override {
    if (!name || !out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    std::lock_guard l(m_);
    std::u16string key(name);
    if (streams_.count(key) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    ComPtr<IStream> s;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE_, s.put());
    if (FAILED(hr)) return hr;
    // With STGM_CREATE this replaces only the entry: streams already handed out keep the old block
    // alive. The caller gets the same object as the map holds, so both share one position.
    streams_[key] = s;
    *out = s.detach();
    return S_OK;
  }
  HRESULT OpenStream(const OLECHAR* name, void*, DWORD, DWORD, IStream** out) override {
    if (!name || !out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    std::lock_guard l(m_);
    auto it = streams_.find(name);
    if (it == streams_.end()) return STG_E_FILENOTFOUND;
    // A fresh view of the same bytes, at position 0.
    ComPtr<IStream> view;
    HRESULT hr = it->second->Clone(view.put());
    if (FAILED(hr)) return hr;
    // The clone has taken the stored stream's position, which moves as the creator reads and
    // writes.
    view->Seek(0, STREAM_SEEK_SET, nullptr);
    *out = view.detach();
    return S_OK;
  }
  // Drops the map's reference; streams still open on the name keep their bytes.
  HRESULT DestroyElement(const OLECHAR* name) override {
    if (!name) return STG_E_INVALIDPOINTER;
    std::lock_guard l(m_);
    return streams_.erase(name) ? S_OK : STG_E_FILENOTFOUND;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STORAGE;
    return S_OK;
  }

 private:
  static constexpr BOOL TRUE_ = 1;
  std::mutex m_;
  std::map<std::u16string, ComPtr<IStream>> streams_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  return guarded([&] {
    if (!block) {
      block = win::GlobalAlloc(win::GMEM_MOVEABLE, 0);
      if (!block) return E_OUTOFMEMORY;
    }
    auto shared = std::make_shared<SharedBlock>();
    shared->block = block;
    // A block made here is still the caller's (through GetHGlobalFromStream) unless
    // deleteOnRelease.
    shared->owned = deleteOnRelease;
    *stream = MemoryStream::create(std::move(shared)).detach();
    return S_OK;
  });
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
  if (!stream || !block) return E_INVALIDARG;
  *block = nullptr;
  ComPtr<IStream> mine;
  // An IStream of another class does not know this IID and ends in E_INVALIDARG, so the
  // static_cast below is made only on a MemoryStream.
  if (FAILED(stream->QueryInterface(kIID_MemoryStream, mine.putVoid()))) return E_INVALIDARG;
  *block = static_cast<MemoryStream*>(mine.get())->block();
  return S_OK;
}

HRESULT StgCreateMemoryStorage(IStorage** storage) {
  if (!storage) return E_INVALIDARG;
  return guarded([&] {
    *storage = MemoryStorage::create().detach();
    return S_OK;
  });
}

}  // namespace platform::com
