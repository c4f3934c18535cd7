/*
 * Converts text between code page 932, UTF-16 and UTF-8 with iconv, putting a replacement in place
 * of each bad sequence. The public functions pass a codec pair and a replacement, already encoded
 * for the target, to Convert, which takes this thread's descriptor from ConverterFor and loops
 * until the input is used up. When iconv stops at bad input, BadSequenceLength decides how many
 * bytes one replacement stands for. All-ASCII UTF-16 going to code page 932 bypasses that loop.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform::text {
namespace {

// The byte order is named because plain "UTF-16" would make iconv put a byte order mark before its
// output.
constexpr const char* kUtf16Name = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

enum class Codec { Cp932, Utf16, Utf8 };

const char* IconvName(Codec c) {
  switch (c) {
    case Codec::Cp932:
      return "CP932";
    case Codec::Utf16:
      return kUtf16Name;
    case Codec::Utf8:
      return "UTF-8";
  }
  return "";
}

// One iconv descriptor per direction and thread: iconv_t is not safe to share between threads
// and opening one costs far more than a short conversion.
class Converter {
 public:
  Converter(Codec from, Codec to) : cd_(iconv_open(IconvName(to), IconvName(from))) {
    // iconv_open reports failure as -1, not null. Throwing here means the destructor never runs,
    // so iconv_close is not given that value.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + IconvName(from) + " to " +
                               IconvName(to) + " (glibc gconv modules missing?)");
    }
  }
  ~Converter() { iconv_close(cd_); }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// The first call on a thread opens all six descriptors, so one missing table makes each conversion
// that gets here fail, whatever its direction. The two codecs must differ: there is no entry for
// equal ones.
Converter& ConverterFor(Codec from, Codec to) {
  thread_local Converter cp932_utf16(Codec::Cp932, Codec::Utf16);
  thread_local Converter utf16_cp932(Codec::Utf16, Codec::Cp932);
  thread_local Converter cp932_utf8(Codec::Cp932, Codec::Utf8);
  thread_local Converter utf8_cp932(Codec::Utf8, Codec::Cp932);
  thread_local Converter utf16_utf8(Codec::Utf16, Codec::Utf8);
  thread_local Converter utf8_utf16(Codec::Utf8, Codec::Utf16);
  if (from == Codec::Cp932) return to == Codec::Utf16 ? cp932_utf16 : cp932_utf8;
  if (from == Codec::Utf16) return to == Codec::Cp932 ? utf16_cp932 : utf16_utf8;
  return to == Codec::Cp932 ? utf8_cp932 : utf8_utf16;
}

// How many input bytes the damaged or unmappable sequence at `p` takes (at least 1).
std::size_t BadSequenceLength(Codec from, const unsigned char* p, std::size_t left) {
  switch (from) {
    case Codec::Cp932:
      // A well-formed but unmapped pair is one bad character; a lead byte with a bad trail byte
      // is bad alone, so the next byte gets its own chance.
      if (left >= 2 && IsCp932LeadByte(p[0]) && IsCp932TrailByte(p[1])) return 2;
      return 1;
    case Codec::Utf16: {
      if (left < 2) return left;
      char16_t u;
      // Copied out because p need not be aligned for char16_t; the unit is in native order, as
      // kUtf16Name asks of iconv.
      std::memcpy(&u, p, 2);
      if (u >= 0xD800 && u <= 0xDBFF && left >= 4) {
        char16_t v;
        std::memcpy(&v, p + 2, 2);
        if (v >= 0xDC00 && v <= 0xDFFF) return 4;
      }
      return 2;
    }
    case Codec::Utf8: {
      // A complete, well-formed sequence that has no mapping is skipped whole; anything else one
      // byte at a time.
      std::size_t n = p[0] >= 0xF0 && p[0] <= 0xF4  ? 4
                      : p[0] >= 0xE0                ? 3
                      : p[0] >= 0xC2 && p[0] < 0xE0 ? 2
                                                    : 1;
      // Bytes above 0xF4 got n = 3 from the 0xE0 test and are turned away here. A character cut
      // off by the end also goes byte by byte: a final E6 97 gives two replacements.
      if (p[0] > 0xF4 || n > left) return 1;
      for (std::size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
      return n;
    }
  }
  return 1;
}

// Decoding "ab" plus a lone 0x82 to UTF-16: iconv writes 4 bytes and stops at the lead byte, 1
// input byte is skipped, the 2-byte replacement follows, and the result is 6 bytes with a count of
// 1.
std::string Convert(Codec from, Codec to, const char* data, std::size_t size, std::string_view replacement,
                    std::size_t* replaced) {
  std::size_t count = 0;
  std::string out;
  // A first guess, not a bound: a half-width katakana byte becomes 3 bytes of UTF-8, so long runs
  // outgrow it and take the E2BIG path.
  out.resize(size * 2 + 16);
  iconv_t cd = ConverterFor(from, to).get();
  // The descriptor is reused from call to call, so it is put back into its initial state first.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(data);
  std::size_t in_left = size;
  std::size_t used = 0;
  while (true) {
    // Computed anew on each pass, since a resize may have moved the buffer.
    char* out_ptr = out.data() + used;
    std::size_t out_left = out.size() - used;
    // Input is already used up here when the text is empty or ended in a replaced sequence; the
    // call with null input then lets the loop finish.
    std::size_t rc = in_left == 0 ? iconv(cd, nullptr, nullptr, &out_ptr, &out_left)
                                  : iconv(cd, &in, &in_left, &out_ptr, &out_left);
    int err = errno;
    // Even a failed call has converted the good text before the stop, so its output is counted
    // before the error is handled.
    used = out.size() - out_left;
    if (rc != static_cast<std::size_t>(-1)) {
      if (in_left == 0) break;
      continue;
    }
    if (err == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ is an invalid or unmappable sequence, EINVAL one cut off by the end of the input;
    // both are replaced.
    if (err != EILSEQ && err != EINVAL) throw std::runtime_error("iconv failed");
    std::size_t skip = BadSequenceLength(from, reinterpret_cast<const unsigned char*>(in), in_left);
    if (skip == 0) skip = in_left;
    in += skip;
    in_left -= skip;
    // The replacement is written without iconv, so no E2BIG guards this room.
    if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
    std::memcpy(out.data() + used, replacement.data(), replacement.size());
    used += replacement.size();
    ++count;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  if (replaced) *replaced = count;
  return out;
}

std::u16string ToU16(const std::string& bytes) {
  // Convert counts bytes; two make one unit.
  std::u16string s(bytes.size() / 2, u'\0');
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

std::string_view Utf16Replacement() {
  // Static, because the returned view points at it after the call ends.
  static const char16_t unit = kUtf16Replacement;
  return {reinterpret_cast<const char*>(&unit), 2};
}

}  // namespace

std::u16string Cp932ToUtf16(std::string_view bytes, std::size_t* replaced) {
  return ToU16(Convert(Codec::Cp932, Codec::Utf16, bytes.data(), bytes.size(), Utf16Replacement(), replaced));
}

std::string Utf16ToCp932(std::u16string_view units, std::size_t* replaced) {
  // ASCII is its own code page 932 form, and most of any English text: it needs no converter.
  if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x80; })) {
    // Convert is not called on this path, so the count must be set here; empty text comes this way
    // too.
    if (replaced != nullptr) *replaced = 0;
    return std::string(units.begin(), units.end());
  }
  // The size is passed in bytes, two for each unit.
  return Convert(Codec::Utf16, Codec::Cp932, reinterpret_cast<const char*>(units.data()), units.size() * 2,
                 std::string_view(&kCp932Replacement, 1), replaced);
}

std::string Cp932ToUtf8(std::string_view bytes, std::size_t* replaced) {
  return Convert(Codec::Cp932, Codec::Utf8, bytes.data(), bytes.size(), "\xEF\xBF\xBD", replaced);
}

std::string Utf8ToCp932(std::string_view utf8, std::size_t* replaced) {
  return Convert(Codec::Utf8, Codec::Cp932, utf8.data(), utf8.size(), std::string_view(&kCp932Replacement, 1),
                 replaced);
}

std::string Utf16ToUtf8(std::u16string_view units, std::size_t* replaced) {
  return Convert(Codec::Utf16, Codec::Utf8, reinterpret_cast<const char*>(units.data()), units.size() * 2,
                 "\xEF\xBF\xBD", replaced);
}

std::u16string Utf8ToUtf16(std::string_view utf8, std::size_t* replaced) {
  return ToU16(Convert(Codec::Utf8, Codec::Utf16, utf8.data(), utf8.size(), Utf16Replacement(), replaced));
}

}  // namespace platform::text
