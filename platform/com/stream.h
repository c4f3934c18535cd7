// Streams and storages in memory, and the persistence interfaces that use them.
#pragma once

#include <cstdint>

#include "platform/com/unknown.h"
#include "platform/win/global_memory.h"

namespace platform::com {

using platform::win::HGLOBAL;

enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_CREATE = 0x1000;
inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

struct STATSTG {
  OLECHAR* pwcsName;  // freed by the caller with CoTaskMemFree
  DWORD type;
  uint64_t cbSize;
  DWORD grfMode;
  CLSID clsid;
};

void* CoTaskMemAlloc(size_t bytes);
void CoTaskMemFree(void* p);

struct ISequentialStream : IUnknown {
  static constexpr IID iid = guid("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
  // Reads up to cb bytes; a short read is S_OK with *read below cb.
  virtual HRESULT Read(void* buffer, ULONG cb, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG cb, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
  static constexpr IID iid = guid("{0000000C-0000-0000-C000-000000000046}");
  using Base = ISequentialStream;
  virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* newPosition) = 0;
  virtual HRESULT SetSize(uint64_t size) = 0;
  virtual HRESULT CopyTo(IStream* to, uint64_t cb, uint64_t* read, uint64_t* written) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(uint64_t offset, uint64_t cb, DWORD type) = 0;
  virtual HRESULT UnlockRegion(uint64_t offset, uint64_t cb, DWORD type) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
  virtual HRESULT Clone(IStream** clone) = 0;
};

// Storages hold named streams; only the in-memory kind exists.
struct IStorage : IUnknown {
  static constexpr IID iid = guid("{0000000B-0000-0000-C000-000000000046}");
  // STGM_CREATE replaces an existing stream; without it an existing name gives
  // STG_E_FILEALREADYEXISTS.
  virtual HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                               IStream** stream) = 0;
  // STG_E_FILENOTFOUND for an unknown name. The stream opened starts at position 0.
  virtual HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
                             IStream** stream) = 0;
  virtual HRESULT DestroyElement(const OLECHAR* name) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};

struct IPersist : IUnknown {
  static constexpr IID iid = guid("{0000010C-0000-0000-C000-000000000046}");
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistStream : IPersist {
  static constexpr IID iid = guid("{00000109-0000-0000-C000-000000000046}");
  using Base = IPersist;
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* size) = 0;
};

struct IPersistStorage : IPersist {
  static constexpr IID iid = guid("{0000010A-0000-0000-C000-000000000046}");
  using Base = IPersist;
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT InitNew(IStorage* storage) = 0;
  virtual HRESULT Load(IStorage* storage) = 0;
  virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;
  virtual HRESULT SaveCompleted(IStorage* storage) = 0;
  virtual HRESULT HandsOffStorage() = 0;
};

// A stream over a memory block. With block null a new empty block is made. The stream's size
// starts as the block's size, and the block always has exactly the stream's size, so
// GlobalSize after writing gives the bytes written. With deleteOnRelease the block is freed
// with the last stream (clones included); otherwise it stays the caller's.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
// An empty storage in memory.
HRESULT StgCreateMemoryStorage(IStorage** storage);

}  // namespace platform::com
