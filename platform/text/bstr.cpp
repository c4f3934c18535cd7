/*
 * Builds and frees length-prefixed UTF-16 strings and wraps them in an owning value. AllocateBytes
 * makes one malloc block of prefix, text and NUL and hands out the address just past the prefix,
 * so freeing and length reads step back through PrefixOf. Bstr holds one such pointer, which it
 * frees or gives away; text in other encodings is first converted to UTF-16 by the functions of
 * cp932.h.
 */
#include "platform/text/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/text/cp932.h"

namespace platform::text {
namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* PrefixOf(BSTR s) {
  // Holds only for a non-null pointer that AllocateBytes returned; the callers test for null
  // first.
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(s) - kPrefix);
}

// Allocates room for `bytes` bytes of text plus the NUL unit, copying from `src` when given.
BSTR AllocateBytes(const void* src, std::uint32_t bytes) {
  // The prefix is 32 bits; refuse what would overflow the size computation.
  if (bytes > std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR) - 1)
    throw std::bad_alloc();
  // Round the text part up to whole units so an odd byte count still ends in a whole NUL unit.
  std::size_t text = (static_cast<std::size_t>(bytes) + 1) & ~static_cast<std::size_t>(1);
  char* block = static_cast<char*>(std::malloc(kPrefix + text + sizeof(OLECHAR)));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &bytes, kPrefix);
  if (src) {
    std::memcpy(block + kPrefix, src, bytes);
  } else {
    std::memset(block + kPrefix, 0, bytes);
  }
  // Clears the odd padding byte together with the NUL unit: for 3 bytes, text is 4 and 3 bytes are
  // zeroed.
  std::memset(block + kPrefix + bytes, 0, text - bytes + sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<std::uint32_t>(std::char_traits<char16_t>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
  // Twice the length must fit 32 bits: 0x80000000 units would wrap to 0 bytes.
  if (length > std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
  return AllocateBytes(text, length * 2);
}

BSTR SysAllocStringByteLen(const char* bytes, std::uint32_t length) { return AllocateBytes(bytes, length); }

bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, std::uint32_t length) {
  if (!target) return false;
  BSTR fresh;
  try {
    fresh = SysAllocStringLen(text, length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Freed only after the copy is made, so text may point into the old string.
  SysFreeString(*target);
  *target = fresh;
  return true;
}

void SysFreeString(BSTR s) {
  if (s) std::free(PrefixOf(s));
}

std::uint32_t SysStringByteLen(BSTR s) { return s ? *PrefixOf(s) : 0; }

std::uint32_t SysStringLen(BSTR s) { return SysStringByteLen(s) / 2; }

Bstr::Bstr(std::u16string_view units) {
  // Tested before the cast, which would cut 0x100000001 units down to 1.
  if (units.size() > std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
  s_ = SysAllocStringLen(units.data(), static_cast<std::uint32_t>(units.size()));
}

Bstr::Bstr(const Bstr& other)
    : s_(other.s_ ? SysAllocStringByteLen(reinterpret_cast<const char*>(other.s_), SysStringByteLen(other.s_))
                  : nullptr) {}

Bstr& Bstr::operator=(const Bstr& other) {
  // The copy is made before anything is freed, so a throwing allocation leaves this string
  // unchanged.
  if (this != &other) {
    Bstr copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) {
    SysFreeString(s_);
    s_ = other.s_;
    other.s_ = nullptr;
  }
  return *this;
}

Bstr Bstr::FromCp932(std::string_view bytes) { return Bstr(Cp932ToUtf16(bytes)); }

Bstr Bstr::FromUtf8(std::string_view utf8) { return Bstr(Utf8ToUtf16(utf8)); }

Bstr Bstr::Attach(BSTR s) noexcept {
  Bstr b;
  b.s_ = s;
  return b;
}

BSTR Bstr::Detach() noexcept {
  BSTR s = s_;
  s_ = nullptr;
  return s;
}

BSTR* Bstr::Receive() noexcept {
  SysFreeString(s_);
  // The slot must not keep the freed pointer: if nothing were written to it, the destructor would
  // free it again.
  s_ = nullptr;
  return &s_;
}

std::string Bstr::ToCp932() const { return Utf16ToCp932(View()); }

std::string Bstr::ToUtf8() const { return Utf16ToUtf8(View()); }

}  // namespace platform::text
