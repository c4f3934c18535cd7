// BSTR: the length-prefixed UTF-16 string with which text crosses component interfaces.
//
// Layout of an allocation (as callers on the other side of an interface expect): a 32-bit byte
// length, then the UTF-16 units, then one terminating NUL unit that the length does not count.
// A BSTR value points at the first unit. The null BSTR (nullptr) is a value of its own, distinct
// from the empty string; the Sys* length functions report 0 for both, Bstr::IsNull tells them
// apart. A BSTR may hold NUL units; only the length says where it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

/// Allocates a copy of the NUL-terminated `text`; nullptr for nullptr. Throws std::bad_alloc.
BSTR SysAllocString(const OLECHAR* text);
/// Allocates `length` units copied from `text` (or zero-filled when `text` is null).
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
/// Allocates `length` bytes copied from `bytes` (zero-filled when null); an odd byte count is
/// kept exactly, and the allocation still ends with a NUL unit.
BSTR SysAllocStringByteLen(const char* bytes, std::uint32_t length);
/// Replaces *target by a new copy of `length` units from `text`; false (target untouched) on
/// allocation failure.
bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, std::uint32_t length);
/// Frees a BSTR made by the functions above; nullptr is ignored.
void SysFreeString(BSTR s);
/// Units in the string (0 for nullptr); byte count / 2, rounded down.
std::uint32_t SysStringLen(BSTR s);
/// Bytes in the string (0 for nullptr).
std::uint32_t SysStringByteLen(BSTR s);

/// Owning value type over a BSTR: copies are deep, moves transfer the allocation.
class Bstr {
 public:
  /// The null string.
  Bstr() noexcept = default;
  explicit Bstr(std::u16string_view units);
  ~Bstr() { SysFreeString(s_); }
  Bstr(const Bstr& other);
  Bstr& operator=(const Bstr& other);
  Bstr(Bstr&& other) noexcept : s_(other.s_) { other.s_ = nullptr; }
  Bstr& operator=(Bstr&& other) noexcept;

  static Bstr Null() noexcept { return Bstr(); }
  static Bstr FromUtf16(std::u16string_view units) { return Bstr(units); }
  /// Converts code page 932 text (damaged bytes become U+FFFD, see cp932.h).
  static Bstr FromCp932(std::string_view bytes);
  static Bstr FromUtf8(std::string_view utf8);
  /// Takes ownership of an existing allocation.
  static Bstr Attach(BSTR s) noexcept;

  /// Gives up ownership; the caller frees the result with SysFreeString.
  BSTR Detach() noexcept;
  /// The raw pointer, still owned by this object (nullptr when null).
  BSTR Get() const noexcept { return s_; }
  /// For out-parameters: frees the current string and returns the slot to fill.
  BSTR* Receive() noexcept;

  bool IsNull() const noexcept { return s_ == nullptr; }
  /// Null and "" are both empty.
  bool IsEmpty() const noexcept { return Length() == 0; }
  std::uint32_t Length() const noexcept { return SysStringLen(s_); }
  /// The units; an empty view for the null string.
  std::u16string_view View() const noexcept { return {s_ ? s_ : u"", Length()}; }
  const OLECHAR* Data() const noexcept { return s_; }

  std::u16string ToUtf16() const { return std::u16string(View()); }
  /// Converts to code page 932 (units without a form become "?", see cp932.h).
  std::string ToCp932() const;
  std::string ToUtf8() const;

  /// Equal when both are null, or both are non-null with the same units. Null != "".
  friend bool operator==(const Bstr& a, const Bstr& b) noexcept {
    return a.IsNull() == b.IsNull() && a.View() == b.View();
  }

 private:
  BSTR s_ = nullptr;
};

}  // namespace platform::text
