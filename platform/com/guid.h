// GUIDs: the identifiers of interfaces, classes, type libraries and applications.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct GUID {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  // Members compare in declaration order, so GUIDs sort as their str() text does.
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;

  // Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", braces optional, hex digits in either case.
  static constexpr std::optional<GUID> parse(std::string_view text);
  // The registry's form: braced, upper-case hexadecimal.
  std::string str() const;
  bool isNull() const { return *this == GUID{}; }
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};

namespace detail {
// The digit's value, or -1 for any other character, which makes parse fail.
constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace detail

constexpr std::optional<GUID> GUID::parse(std::string_view text) {
  // Braces come as a pair: with only one the text has 37 characters and fails the size check
  // below.
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  // The loop below skips these positions unread, so the dashes must be checked here.
  for (size_t dash : {8u, 13u, 18u, 23u})
    if (text[dash] != '-') return std::nullopt;
  uint8_t bytes[16] = {};
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    // Each group has an even number of digits, so a pair never straddles a dash, and the last
    // pair, 34 and 35, ends the text.
    int hi = detail::hexDigit(text[i]);
    int lo = detail::hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
    ++i;
  }
  GUID g;
  // Bytes are joined by shifts, most significant first, whatever the host's byte order: 00 02 04
  // 00 gives 0x00020400.
  g.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
  g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
  return g;
}

// A GUID literal checked at compile time: guid("{...}").
consteval GUID guid(std::string_view text) {
  auto g = GUID::parse(text);
  // A throw cannot be evaluated in a constant expression, so it stops the compilation.
  if (!g) throw "malformed GUID literal";
  return *g;
}

}  // namespace platform::com

template <>
struct std::hash<platform::com::GUID> {
  size_t operator()(const platform::com::GUID& g) const noexcept {
    // data1 fills the upper 32 bits, data2 the next 16 and data3 the lowest 16, so none overlap.
    uint64_t a = (uint64_t(g.data1) << 32) | (uint64_t(g.data2) << 16) | g.data3;
    uint64_t b = 0;
    for (uint8_t x : g.data4) b = (b << 8) | x;
    return std::hash<uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};
