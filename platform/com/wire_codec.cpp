/*
 * Turns automation values, call parameters and error records into bytes and back. Writer appends
 * to a buffer, while Reader walks its input under a failure flag that sticks, so callers can read
 * several fields and check once. writeValue and readValue choose the encoding from the parameter's
 * description; variants and arrays recurse into each other, and interface pointers are left to the
 * ObjectCodec. Each write routine has a read counterpart that must keep the same field order and
 * widths.
 */
#include "platform/com/wire_codec.h"

#include <cstring>

#include "platform/com/safearray.h"

namespace platform::com::wire {

namespace {

// Stands in the length field for a null string, which keeps it distinct from an empty one with
// length 0.
constexpr uint32_t kNullBstr = 0xFFFFFFFF;

// Bytes of a fixed-size value of type vt; 0 for types of variable size or none.
size_t FixedSize(VARTYPE vt) {
  // Callers also use the 0 as the test that a type needs its own encoding.
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
      return 8;
    default:
      return 0;
  }
}

// The fewest bytes an element of type vt takes on the wire, to bound counts before allocating.
size_t MinWireSize(VARTYPE vt) {
  if (size_t n = FixedSize(vt)) return n;
  switch (vt) {
    case VT_BSTR:
      return 4;
    case VT_VARIANT:
      // The type tag alone, as for a VT_EMPTY element.
      return 2;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // An ObjectCodec must write at least this much per object, or ReadArray would refuse arrays
      // that were validly written.
      return 8;
    default:
      // Zero marks a type that can't be an array element; both array routines refuse it.
      return 0;
  }
}

// What a string's allocation takes beyond its bytes: length prefix, terminator, the heap's share.
constexpr size_t kStringOverhead = 32;

// The bytes an element of type vt takes in an array in memory, a text's allocation included.
size_t InMemorySize(VARTYPE vt) {
  if (size_t n = FixedSize(vt)) return n;
  // The string overhead is counted here, which is why ReadArray tells Reader::bstr that it is
  // already paid.
  if (vt == VT_BSTR) return sizeof(BSTR) + kStringOverhead;
  return vt == VT_VARIANT ? sizeof(VARIANT) : sizeof(void*);
}

bool IsObjectType(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

bool WriteVariantAt(Writer& w, const VARIANT& v, ObjectCodec& objects, int depth);
bool ReadVariantAt(Reader& r, VARIANT* out, ObjectCodec& objects, int depth);

bool WriteArray(Writer& w, const SAFEARRAY* sa, VARTYPE vt, ObjectCodec& objects, int depth) {
  // A null array is a dimension count of 0 and the declared type; the reader stops after these
  // four bytes.
  if (!sa) {
    w.u16(0);
    w.u16(vt);
    return true;
  }
  if (sa->cDims != 1 || MinWireSize(sa->vt) == 0) return false;
  w.u16(1);
  w.u16(sa->vt);
  ULONG count = sa->rgsabound[0].cElements;
  w.u32(count);
  // The signed bound travels as its bit pattern: -1 goes out as 0xFFFFFFFF and is cast back on
  // reading.
  w.u32(static_cast<uint32_t>(sa->rgsabound[0].lLbound));
  const auto* data = static_cast<const uint8_t*>(sa->pvData);
  size_t size = sa->cbElements;
  for (ULONG i = 0; i < count; ++i) {
    const uint8_t* e = data + i * size;
    if (FixedSize(sa->vt)) {
      w.raw(e, FixedSize(sa->vt));
    } else if (sa->vt == VT_BSTR) {
      BSTR s;
      std::memcpy(&s, e, sizeof s);
      w.bstr(s);
    } else if (sa->vt == VT_VARIANT) {
      // Only a variant nested in an array raises the depth, since that is the one way these
      // routines recurse.
      if (!WriteVariantAt(w, *reinterpret_cast<const VARIANT*>(e), objects, depth + 1)) return false;
    } else {
      IUnknown* p;
      std::memcpy(&p, e, sizeof p);
      if (!objects.writeObject(w, p, sa->vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid)) return false;
    }
  }
  return true;
}

bool ReadArray(Reader& r, VARTYPE declared, SAFEARRAY** out, ObjectCodec& objects, int depth) {
  *out = nullptr;
  uint16_t dims = r.u16();
  VARTYPE vt = r.u16();
  if (!r.ok()) return false;
  if (dims == 0) return true;
  // One dimension is all our arrays have; an element type must match the VARIANT's.
  size_t min = MinWireSize(vt);
  // The test for min == 0 also protects the division below.
  if (dims != 1 || vt != declared || min == 0) return false;
  uint32_t count = r.u32();
  auto lbound = static_cast<LONG>(r.u32());
  // Limits the count by the bytes that remain before anything is allocated: with 100 bytes left, a
  // VT_I4 array may claim at most 25 elements.
  if (!r.ok() || count > r.left() / min) return false;
  // An empty variant takes two bytes on the wire but a whole VARIANT in memory, so the memory is
  // charged as well as the count checked.
  if (!r.charge(size_t{count} * InMemorySize(vt))) return false;
  SAFEARRAY* sa = SafeArrayCreateVector(vt, lbound, count);
  if (!sa) return false;
  auto* data = static_cast<uint8_t*>(sa->pvData);
  size_t size = sa->cbElements;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* e = data + i * size;
    bool good;
    if (FixedSize(vt)) {
      good = r.raw(e, FixedSize(vt));
    } else if (vt == VT_BSTR) {
      BSTR s = nullptr;
      good = r.bstr(&s, true);
      // Stored before good is tested. After a failed read s is null, so the array holds a valid
      // element when it is destroyed.
      std::memcpy(e, &s, sizeof s);
    } else if (vt == VT_VARIANT) {
      good = ReadVariantAt(r, reinterpret_cast<VARIANT*>(e), objects, depth + 1);
    } else {
      IUnknown* p = nullptr;
      good = objects.readObject(r, vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid, &p);
      std::memcpy(e, &p, sizeof p);
    }
    if (!good) {
      // Destroying the array also frees the elements read before the failure.
      SafeArrayDestroy(sa);
      return false;
    }
  }
  *out = sa;
  return true;
}

bool WriteVariantAt(Writer& w, const VARIANT& v, ObjectCodec& objects, int depth) {
  // The outermost value has depth 0. Without this limit, variants nested in arrays could recurse
  // until the stack ran out.
  if (depth > kMaxDepth) return false;
  if (v.vt & VT_BYREF) return false;  // a pointer into this process
  // The tag goes out before the value is known to be encodable, so after a false return the writer
  // holds a partial value.
  w.u16(v.vt);
  if (v.vt & VT_ARRAY) return WriteArray(w, v.parray, v.vt & VT_TYPEMASK, objects, depth);
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return true;
  if (size_t n = FixedSize(v.vt)) {
    // The union members share one address, so the first n bytes from cVal are the value whatever
    // its fixed-size type.
    w.raw(&v.cVal, n);
    return true;
  }
  if (v.vt == VT_BSTR) {
    w.bstr(v.bstrVal);
    return true;
  }
  if (IsObjectType(v.vt))
    return objects.writeObject(w, v.punkVal, v.vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid);
  return false;
}

bool ReadVariantAt(Reader& r, VARIANT* out, ObjectCodec& objects, int depth) {
  VariantInit(out);
  if (depth > kMaxDepth) return false;
  VARTYPE vt = r.u16();
  if (!r.ok()) return false;
  if (vt & VT_ARRAY) {
    // Only the array flag and the element type may be set. 0x6003, an array of VT_I4 with
    // VT_BYREF, is refused instead of having the extra bit masked away.
    if (vt & ~(VT_ARRAY | VT_TYPEMASK)) return false;
    SAFEARRAY* sa = nullptr;
    if (!ReadArray(r, vt & VT_TYPEMASK, &sa, objects, depth)) return false;
    // The type is set only after the payload has been read, here and below, so a failed read
    // leaves VT_EMPTY and nothing to free.
    out->vt = vt;
    out->parray = sa;
    return true;
  }
  if (vt == VT_EMPTY || vt == VT_NULL) {
    out->vt = vt;
    return true;
  }
  if (size_t n = FixedSize(vt)) {
    if (!r.raw(&out->cVal, n)) return false;
    out->vt = vt;
    return true;
  }
  if (vt == VT_BSTR) {
    BSTR s = nullptr;
    if (!r.bstr(&s)) return false;
    out->vt = VT_BSTR;
    out->bstrVal = s;
    return true;
  }
  if (IsObjectType(vt)) {
    IUnknown* p = nullptr;
    if (!objects.readObject(r, vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid, &p)) return false;
    out->vt = vt;
    out->punkVal = p;
    return true;
  }
  return false;  // an unknown type
}

}  // namespace

void Writer::raw(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  bytes_.insert(bytes_.end(), b, b + n);
}

void Writer::guid(const GUID& g) {
  // Written field by field, 4 + 2 + 2 + 8 = 16 bytes, in the order Reader::guid expects.
  u32(g.data1);
  u16(g.data2);
  u16(g.data3);
  raw(g.data4.data(), 8);
}

void Writer::bstr(BSTR s) {
  if (!s) {
    u32(kNullBstr);
    return;
  }
  // The length counts bytes, not characters, and no terminator or padding follows: a 5-byte string
  // takes 4 + 5 bytes.
  uint32_t bytes = SysStringByteLen(s);
  u32(bytes);
  raw(s, bytes);
}

void Writer::text(const std::u16string& s) {
  u32(static_cast<uint32_t>(s.size() * 2));
  raw(s.data(), s.size() * 2);
}

bool Reader::raw(void* out, size_t n) {
  // at_ never passes n_, so the subtraction can't wrap, whereas at_ + n could overflow for a huge
  // n. After one failure every later read fails too.
  if (!ok_ || n_ - at_ < n) {
    ok_ = false;
    return false;
  }
  std::memcpy(out, p_ + at_, n);
  at_ += n;
  return true;
}

uint8_t Reader::u8() {
  // A failed read returns this zero, as in the wider readers below, so check ok() before relying
  // on a value.
  uint8_t v = 0;
  raw(&v, 1);
  return v;
}
uint16_t Reader::u16() {
  uint16_t v = 0;
  raw(&v, 2);
  return v;
}
uint32_t Reader::u32() {
  uint32_t v = 0;
  raw(&v, 4);
  return v;
}
uint64_t Reader::u64() {
  uint64_t v = 0;
  raw(&v, 8);
  return v;
}

GUID Reader::guid() {
  GUID g;
  g.data1 = u32();
  g.data2 = u16();
  g.data3 = u16();
  raw(g.data4.data(), 8);
  return g;
}

bool Reader::bstr(BSTR* out, bool overheadPaid) {
  *out = nullptr;
  uint32_t bytes = u32();
  if (!ok_) return false;
  // Has to come before the length check, which would take the null marker for an enormous string.
  if (bytes == kNullBstr) return true;
  // The string's own allocation: its bytes, its length prefix and terminator, the heap's share.
  if (bytes > left() || !charge(size_t{bytes} + (overheadPaid ? 0 : kStringOverhead))) {
    ok_ = false;
    return false;
  }
  // An odd byte count survives: the string keeps its exact byte length.
  BSTR s = platform::text::SysAllocStringByteLen(reinterpret_cast<const char*>(p_ + at_), bytes);
  if (!s) {
    ok_ = false;
    return false;
  }
  // The string was copied straight from the input without raw(), so the position is advanced by
  // hand, and only after the allocation succeeded.
  at_ += bytes;
  *out = s;
  return true;
}

bool Reader::text(std::u16string* out) {
  uint32_t bytes = u32();
  // Unlike bstr(), this needs whole 16-bit units, so an odd count is refused. That covers the null
  // marker too, as 0xFFFFFFFF is odd.
  if (!ok_ || bytes % 2 || bytes > left() || !charge(size_t{bytes} + kStringOverhead)) {
    ok_ = false;
    return false;
  }
  out->resize(bytes / 2);
  return raw(out->data(), bytes);
}

bool writeVariant(Writer& w, const VARIANT& v, ObjectCodec& objects) {
  return WriteVariantAt(w, v, objects, 0);
}

bool readVariant(Reader& r, VARIANT* out, ObjectCodec& objects) {
  if (ReadVariantAt(r, out, objects, 0)) return true;
  // Leaves out empty and marks the reader failed even when there were enough bytes, as with an
  // unknown type, so that nothing is read from a position that has lost its meaning.
  VariantClear(out);
  r.fail();
  return false;
}

bool writeValue(Writer& w, const desc::Param& p, const void* value, const IID* iidIs, ObjectCodec& objects) {
  using desc::Type;
  // value points at the argument's storage; for strings and interfaces that is the address of the
  // pointer, hence the extra dereference in those cases.
  switch (p.type) {
    case Type::UI1:
      w.raw(value, 1);
      return true;
    case Type::I2:
    case Type::Bool:
      w.raw(value, 2);
      return true;
    case Type::I4:
    case Type::UI4:
    case Type::R4:
      w.raw(value, 4);
      return true;
    case Type::I8:
    case Type::UI8:
    case Type::R8:
      w.raw(value, 8);
      return true;
    case Type::Guid:
      w.guid(*static_cast<const GUID*>(value));
      return true;
    case Type::Bstr:
      w.bstr(*static_cast<const BSTR*>(value));
      return true;
    case Type::Variant:
      return writeVariant(w, *static_cast<const VARIANT*>(value), objects);
    case Type::Unknown:
      return objects.writeObject(w, *static_cast<IUnknown* const*>(value), IUnknown::iid);
    case Type::Dispatch:
      return objects.writeObject(w, *static_cast<IUnknown* const*>(value), IDispatch::iid);
    case Type::Interface:
      return objects.writeObject(w, *static_cast<IUnknown* const*>(value), *p.iid);
    case Type::IidIs:
      // The interface is known only at call time, so the caller must supply iidIs; a null one
      // fails the write.
      return iidIs && objects.writeObject(w, *static_cast<IUnknown* const*>(value), *iidIs);
    case Type::Local:
      return false;
  }
  return false;
}

bool readValue(Reader& r, const desc::Param& p, void* value, const IID* iidIs, ObjectCodec& objects) {
  using desc::Type;
  switch (p.type) {
    case Type::UI1:
      return r.raw(value, 1);
    case Type::I2:
    case Type::Bool:
      return r.raw(value, 2);
    case Type::I4:
    case Type::UI4:
    case Type::R4:
      return r.raw(value, 4);
    case Type::I8:
    case Type::UI8:
    case Type::R8:
      return r.raw(value, 8);
    case Type::Guid: {
      // Read into a local so that a short input leaves the caller's GUID unchanged.
      GUID g = r.guid();
      if (!r.ok()) return false;
      *static_cast<GUID*>(value) = g;
      return true;
    }
    case Type::Bstr:
      return r.bstr(static_cast<BSTR*>(value));
    case Type::Variant:
      return readVariant(r, static_cast<VARIANT*>(value), objects);
    case Type::Unknown:
    case Type::Dispatch:
    case Type::Interface:
    case Type::IidIs: {
      auto* out = static_cast<IUnknown**>(value);
      *out = nullptr;
      const IID* iid = p.type == Type::Unknown    ? &IUnknown::iid
                       : p.type == Type::Dispatch ? &IDispatch::iid
                       : p.type == Type::IidIs    ? iidIs
                                                  : p.iid;
      // A missing IID fails like a refused object, and marking the reader stops the parameters
      // after it from being read.
      if (!iid || !objects.readObject(r, *iid, out)) {
        r.fail();
        return false;
      }
      return true;
    }
    case Type::Local:
      break;
  }
  // Reached by Local and by any type value without a case, as neither has a wire form.
  r.fail();
  return false;
}

void writeErrorRecord(Writer& w, const ErrorRecord& e) {
  w.guid(e.guid);
  w.text(e.source);
  w.text(e.description);
  w.text(e.helpFile);
  w.u32(e.helpContext);
}

bool readErrorRecord(Reader& r, ErrorRecord* e) {
  // No check is needed between fields, because one failed read makes the rest fail and ok()
  // reports it. After a false return, e may be partly filled.
  e->guid = r.guid();
  r.text(&e->source);
  r.text(&e->description);
  r.text(&e->helpFile);
  e->helpContext = r.u32();
  return r.ok();
}

}  // namespace platform::com::wire
