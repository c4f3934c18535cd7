/*
 * Orders and matches code page 932 headwords byte by byte, ignoring ASCII case except in the
 * second byte of a double-byte character. The comparers walk both texts in step and look for lead
 * bytes in the first text alone. That is enough, because a trail byte is reached only after both
 * texts had the same lead byte. The two equality tests are one-way instead: they fold capitals of
 * the first text and leave the second as it is.
 */
#include "engine/dictionary/model/headword_compare.h"

#include <cstring>

#include "engine/dictionary/base/sjis.h"

namespace ej {
namespace {

constexpr unsigned Fold(unsigned char b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; }

}  // namespace

int HeadwordCompare(const char* a, const char* b) {
  const auto* ua = reinterpret_cast<const unsigned char*>(a);
  const auto* ub = reinterpret_cast<const unsigned char*>(b);
  for (;;) {
    // Covers both texts ending together, which gives 0. "ab" against "abc" gives -99 here; "abc"
    // against "ab" gives 99 from the difference below, so neither text is read past its NUL.
    if (*ua == 0) {
      return -static_cast<int>(*ub);
    }
    if (IsSjisLeadByte(*ua)) {
      if (*ua != Fold(*ub)) {
        return static_cast<int>(*ua) - static_cast<int>(Fold(*ub));
      }
      ++ua;
      ++ub;
      // The trail byte is compared exactly.
      if (*ua == 0) {
        return -static_cast<int>(*ub);
      }
      // Trail bytes can have the values of ASCII letters: 0x83 0x41 and 0x83 0x61 are different
      // characters, which folding would make equal. Here they give -32.
      if (*ua != *ub) {
        return static_cast<int>(*ua) - static_cast<int>(*ub);
      }
    } else if (Fold(*ua) != Fold(*ub)) {
      return static_cast<int>(Fold(*ua)) - static_cast<int>(Fold(*ub));
    }
    ++ua;
    ++ub;
  }
}

int HeadwordCompareN(const char* a, const char* b, std::size_t n) {
  const auto* ua = reinterpret_cast<const unsigned char*>(a);
  const auto* ub = reinterpret_cast<const unsigned char*>(b);
  bool trail = false;  // the byte at i follows a lead byte of a
  for (std::size_t i = 0; i < n; ++i) {
    // Tested before the trail state, so a text cut off after a lead byte still ends here.
    if (ua[i] == 0) {
      return -static_cast<int>(ub[i]);
    }
    if (trail) {
      trail = false;
      if (ua[i] != ub[i]) {
        return static_cast<int>(ua[i]) - static_cast<int>(ub[i]);
      }
      continue;
    }
    if (IsSjisLeadByte(ua[i])) {
      trail = true;
    }
    if (Fold(ua[i]) != Fold(ub[i])) {
      return static_cast<int>(Fold(ua[i])) - static_cast<int>(Fold(ub[i]));
    }
  }
  return 0;
}

int HeadwordCompareRange(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd) {
  const auto* ua = reinterpret_cast<const unsigned char*>(aBegin);
  const auto* ae = reinterpret_cast<const unsigned char*>(aEnd);
  const auto* ub = reinterpret_cast<const unsigned char*>(bBegin);
  const auto* be = reinterpret_cast<const unsigned char*>(bEnd);
  bool trail = false;
  for (;;) {
    // The ends come from the pointers, so a NUL is compared like other bytes. A proper prefix
    // gives -1 or 1, not a byte difference.
    const bool aDone = ua == ae;
    const bool bDone = ub == be;
    if (aDone || bDone) {
      if (aDone && bDone) {
        return 0;
      }
      return aDone ? -1 : 1;
    }
    if (trail) {
      trail = false;
      if (*ua != *ub) {
        return static_cast<int>(*ua) - static_cast<int>(*ub);
      }
    } else {
      trail = IsSjisLeadByte(*ua);
      if (Fold(*ua) != Fold(*ub)) {
        return static_cast<int>(Fold(*ua)) - static_cast<int>(Fold(*ub));
      }
    }
    ++ua;
    ++ub;
  }
}

int HeadwordCompareString(const std::string& a, const char* b) {
  return HeadwordCompareRange(a.data(), a.data() + a.size(), b, b + std::strlen(b));
}

bool SjisEqualsLowerForm(const char* a, const char* b) {
  const std::size_t length = std::strlen(a);
  if (length != std::strlen(b)) {
    return false;
  }
  const auto* ua = reinterpret_cast<const unsigned char*>(a);
  const auto* ub = reinterpret_cast<const unsigned char*>(b);
  std::size_t i = 0;
  while (i < length) {
    // A lead byte in last place has no trail byte and is compared as a single byte below.
    if (IsSjisLeadByte(ua[i]) && i + 1 < length) {
      if (ua[i] != ub[i] || ua[i + 1] != ub[i + 1]) {
        return false;
      }
      i += 2;
      continue;
    }
    // "Abc" matches "abc", but "abc" does not match "Abc".
    if (ua[i] != ub[i] && !(ua[i] >= 'A' && ua[i] <= 'Z' && Fold(ua[i]) == ub[i])) {
      return false;
    }
    ++i;
  }
  return true;
}

bool SjisEqualsLowerFormStr(const char* a, const std::string& b) {
  // A string with an embedded NUL cannot equal a NUL-terminated text.
  if (b.find('\0') != std::string::npos) {
    return false;
  }
  return SjisEqualsLowerForm(a, b.c_str());
}

}  // namespace ej
