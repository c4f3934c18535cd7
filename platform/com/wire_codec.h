// The byte form of call arguments between processes, driven by the interface descriptors.
// Little endian throughout. A BSTR is its byte length (0xFFFFFFFF for null, so null and empty
// stay apart) and its bytes; a VARIANT is its type and value; a SAFEARRAY its dimension count
// (0 for a null array), element type, count and lower bound, then the elements; an interface is
// an object reference, written and read by the connection that carries it.
//
// Readers treat their input as hostile: every length is checked against what is left before
// anything is allocated, and a bad byte makes the reader fail, never crash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/descriptor.h"
#include "platform/com/error_info.h"

namespace platform::com::wire {

class Writer {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) { raw(&v, 2); }
  void u32(uint32_t v) { raw(&v, 4); }
  void u64(uint64_t v) { raw(&v, 8); }
  void raw(const void* p, size_t n);
  void guid(const GUID& g);
  void bstr(BSTR s);
  void text(const std::u16string& s);
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// What the values of one frame may take in memory once read: room for the largest body as one
// text, and half as much again for the rest.
inline constexpr size_t kMaxDecodedBytes = size_t{96} << 20;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  explicit Reader(const std::vector<uint8_t>& v) : Reader(v.data(), v.size()) {}
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  uint64_t u64();
  bool raw(void* out, size_t n);
  GUID guid();
  // A new BSTR (or null) the caller owns; false on bad input. `overheadPaid`: an array charged
  // each element's allocation already.
  bool bstr(BSTR* out, bool overheadPaid = false);
  bool text(std::u16string* out);
  size_t left() const { return ok_ ? n_ - at_ : 0; }
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  bool atEnd() const { return ok_ && at_ == n_; }
  // Counts memory the values read will take; false (and the reader failed) past the budget,
  // so a frame of many small elements cannot make many times its size in memory.
  bool charge(size_t bytes) {
    if (!ok_ || bytes > budget_) {
      ok_ = false;
      return false;
    }
    budget_ -= bytes;
    return true;
  }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  bool ok_ = true;
  size_t budget_ = kMaxDecodedBytes;
};

// How interfaces cross: the connection writes an object reference (exporting the object) and
// reads one (finding or making a proxy, or finding its own object).
class ObjectCodec {
 public:
  virtual ~ObjectCodec() = default;
  // False when the object cannot be sent (the call then fails before anything is sent).
  virtual bool writeObject(Writer& w, IUnknown* object, const IID& iid) = 0;
  // *out gets a new reference of interface iid, or null; false on a malformed reference.
  virtual bool readObject(Reader& r, const IID& iid, IUnknown** out) = 0;
};

// One parameter's value. `value` points at a value of the parameter's C++ type (for an out
// parameter, at what the out pointer points to). `iidIs` is the interface of an iid_is value.
// Writing fails for values that cannot leave the process (local parameters, by-reference
// VARIANTs); reading fails on malformed input and leaves nothing to free.
bool writeValue(Writer& w, const desc::Param& p, const void* value, const IID* iidIs, ObjectCodec& objects);
bool readValue(Reader& r, const desc::Param& p, void* value, const IID* iidIs, ObjectCodec& objects);

bool writeVariant(Writer& w, const VARIANT& v, ObjectCodec& objects);
// *out is overwritten (not cleared first) with a value the caller owns.
bool readVariant(Reader& r, VARIANT* out, ObjectCodec& objects);

void writeErrorRecord(Writer& w, const ErrorRecord& e);
bool readErrorRecord(Reader& r, ErrorRecord* e);

// The largest VARIANT nesting read (a VARIANT array of VARIANTs of arrays ...).
inline constexpr int kMaxDepth = 8;

}  // namespace platform::com::wire
