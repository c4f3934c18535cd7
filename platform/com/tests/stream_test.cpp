// Memory streams over blocks whose size callers read back, and storages of named streams.
#include "platform/com/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace platform::com;
namespace win = platform::win;

namespace {

TEST(MemoryStream, ShortReadsAndTheBlockSize) {
  ComPtr<IStream> s;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, 1, s.put()), S_OK);
  ULONG n = 0;
  // Six characters go in without the terminating zero, so the block size below must be exactly 6.
  ASSERT_EQ(s->Write("HTML=0", 6, &n), S_OK);
  EXPECT_EQ(n, 6u);
  HGLOBAL block = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(s.get(), &block), S_OK);
  EXPECT_EQ(win::GlobalSize(block), 6u);
  // From position 2, four of the six bytes remain, though the read asks for 16.
  ASSERT_EQ(s->Seek(2, STREAM_SEEK_SET, nullptr), S_OK);
  char buf[16] = {};
  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);  // short, not an error
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buf, n), "ML=0");
  // Reading at the end succeeds as well; the count of 0 is the only sign of it.
  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
  EXPECT_EQ(n, 0u);
  uint64_t pos = 0;
  EXPECT_EQ(s->Seek(-1, STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
  // A move past the largest position is refused, not wrapped round, and the position stays.
  ASSERT_EQ(s->Seek(INT64_MAX, STREAM_SEEK_SET, &pos), S_OK);
  EXPECT_EQ(s->Seek(1, STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
  // The end is at 6, so this target would be INT64_MAX + 6, which overflows too.
  EXPECT_EQ(s->Seek(INT64_MAX, STREAM_SEEK_END, &pos), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s->Seek(0, STREAM_SEEK_CUR, &pos), S_OK);
  EXPECT_EQ(pos, uint64_t(INT64_MAX));
  // Seeking beyond the end is allowed. Bytes 6 to 9 become the gap and the write lands at 10,
  // which makes the block 11 bytes long.
  ASSERT_EQ(s->Seek(10, STREAM_SEEK_SET, &pos), S_OK);
  ASSERT_EQ(s->Write("!", 1, &n), S_OK);  // the gap is zero-filled
  EXPECT_EQ(win::GlobalSize(block), 11u);
  auto* bytes = static_cast<char*>(win::GlobalLock(block));
  EXPECT_EQ(bytes[7], 0);
  win::GlobalUnlock(block);
}

TEST(MemoryStream, CallersBlockIsReadAndKept) {
  // The test allocates this block and passes 0 as the second argument below, so it stays the owner
  // and must free it.
  HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, 3);
  std::memcpy(win::GlobalLock(block), "abc", 3);
  win::GlobalUnlock(block);
  {
    ComPtr<IStream> s;
    ASSERT_EQ(CreateStreamOnHGlobal(block, 0, s.put()), S_OK);
    ComPtr<IStream> clone;
    ASSERT_EQ(s->Clone(clone.put()), S_OK);
    char buf[4] = {};
    ULONG n = 0;
    // The clone starts at the position the original had, here 0, and reads the same block.
    ASSERT_EQ(clone->Read(buf, 3, &n), S_OK);
    EXPECT_EQ(std::string(buf, n), "abc");
  }
  EXPECT_EQ(win::GlobalSize(block), 3u);  // not freed with the stream
  win::GlobalFree(block);
}

TEST(MemoryStorage, NamedStreamsCreateAndOpen) {
  ComPtr<IStorage> st;
  ASSERT_EQ(StgCreateMemoryStorage(st.put()), S_OK);
  ComPtr<IStream> s;
  EXPECT_EQ(st->OpenStream(u"CONTENTS", nullptr, STGM_READ, 0, s.put()), STG_E_FILENOTFOUND);
  ASSERT_EQ(st->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE, 0, 0, s.put()), S_OK);
  // The count pointer may be null when the caller does not need it.
  s->Write("xyz", 3, nullptr);
  // Without STGM_CREATE an existing name is refused; with it, as further down, the stream is
  // replaced by an empty one.
  EXPECT_EQ(st->CreateStream(u"CONTENTS", STGM_READWRITE, 0, 0, s.put()), STG_E_FILEALREADYEXISTS);
  ComPtr<IStream> r;
  ASSERT_EQ(st->OpenStream(u"CONTENTS", nullptr, STGM_READ, 0, r.put()), S_OK);
  char buf[4] = {};
  ULONG n = 0;
  // Asks for 4 bytes and gets the 3 that were written.
  r->Read(buf, 4, &n);
  EXPECT_EQ(std::string(buf, n), "xyz");
  ASSERT_EQ(st->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE, 0, 0, s.put()), S_OK);
  ASSERT_EQ(st->OpenStream(u"CONTENTS", nullptr, STGM_READ, 0, r.put()), S_OK);
  r->Read(buf, 4, &n);
  EXPECT_EQ(n, 0u);  // replaced
}

}  // namespace
