#include "engine/analysis/grammar/grammar_text.h"

namespace ej {

namespace {

// The C locale's white space; bytes from 0x80 never are.
bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

unsigned char AsciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool EndsWord(unsigned char c) { return c == 0 || IsAsciiSpace(c); }

constexpr const char* kPartOfSpeechLabels[] = {
    "(n)",    "(v)",  "(adj)", "(adv)",     "(prep)",    "(special)",          "(pp)",
    "(conj)", "(vt)", "(vi)",  "(prepadj)", "(prepadv)", "(preferred always)", "(preferred POS)",
};

}  // namespace

bool WordEqualNoCase(const char* a, const char* b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
  const auto* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
  for (;; ++pa, ++pb) {
    const bool agree = *pa == *pb || AsciiLower(*pa) == *pb;
    if (!agree) return EndsWord(*pa) && EndsWord(*pb);
    // Both texts agree here, so b has reached its end (or a blank) too.
    if (EndsWord(*pa)) return true;
  }
}

std::span<const char* const> PartOfSpeechLabels() { return kPartOfSpeechLabels; }

}  // namespace ej
