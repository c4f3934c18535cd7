/*
 * Decides which subject domains count for a sentence and tests readings, paraphrases and domain
 * sets against them. A domain becomes active through its bit in the active set or through its
 * counter, and both live in the same word array as the kind. The tests on readings and sets add
 * the technical rule and otherwise rest on IsActive.
 */
#include "engine/analysis/sentence/domain_profile.h"

#include <bit>

#include "engine/dictionary/model/entry.h"

namespace ej {
namespace {

bool IsDomainNumber(std::int64_t d) { return d >= 1 && d <= DomainProfile::kDomainCount; }

}  // namespace

bool DomainSetHas(const DomainWordPair& set, int d) {
  if (!IsDomainNumber(d)) {
    return false;
  }
  // Domain 1 is bit 0 of the first word; domain 33 has bit 32 and so is bit 0 of the second.
  const int bit = d - 1;
  if (bit < 32) {
    return (set.first >> bit) & 1u;
  }
  return (set.second >> (bit - 32)) & 1u;
}

std::uint32_t DomainProfile::Count(int d) const { return IsDomainNumber(d) ? words_[d] : 0; }

void DomainProfile::AddCount(int d) {
  if (IsDomainNumber(d)) {
    ++words_[d];
  }
}

bool DomainProfile::IsActive(int d) const {
  if (!IsDomainNumber(d)) {
    return false;
  }
  return DomainSetHas(ActiveSet(), d) || words_[d] >= kActiveCount;
}

void DomainProfile::MergeBits(const DomainWordPair& other) {
  words_[59] |= other.first;
  // The second word carries domains 33 to 58, which is 26 bits. A stray higher bit would make
  // IsGeneral false with no domain active.
  words_[60] |= other.second & 0x03FFFFFFu;
}

bool DomainProfile::IsGeneral() const {
  if (Kind() != kGeneral || words_[59] != 0 || words_[60] != 0) {
    return false;
  }
  for (int d = 1; d <= kDomainCount; ++d) {
    if (words_[d] >= kActiveCount) {
      return false;
    }
  }
  return true;
}

bool DomainProfile::EntryInActiveDomain(const FinePOS_EX& reading) const {
  if (reading.IsNull()) {
    return false;
  }
  for (const CodePair& pair : reading.CodePairs()) {
    if (!IsDomainNumber(pair.domain)) {
      continue;
    }
    const int d = static_cast<int>(pair.domain);
    // In a technical sentence domain 1 hits by kind alone, even with a counter of 0.
    if ((Kind() == kTechnical && d == kTechnicalDomain) || IsActive(d)) {
      return true;
    }
  }
  return false;
}

bool DomainProfile::DomainSetInActiveDomain(const DomainWordPair& set) const {
  if (Kind() == kTechnical && DomainSetHas(set, kTechnicalDomain)) {
    return true;
  }
  return AnyActiveIn(set);
}

bool DomainProfile::AnyActiveIn(const DomainWordPair& set) const {
  // Only the domains of the set are asked: most sets have none or one.
  std::uint64_t bits = (static_cast<std::uint64_t>(set.second & 0x03FFFFFFu) << 32) | set.first;
  // Each turn clears the lowest set bit: a first word of 0x5 asks domain 1, then domain 3.
  for (; bits != 0; bits &= bits - 1) {
    if (IsActive(std::countr_zero(bits) + 1)) {
      return true;
    }
  }
  return false;
}

bool DomainProfile::ParaphraseInActiveDomain(const Paraphrase_EX& paraphrase) const {
  if (paraphrase.IsNull()) {
    return false;
  }
  DomainWordPair set;
  paraphrase.Rep()->ParaphraseValuePair(set, paraphrase.Position());
  return DomainSetInActiveDomain(set);
}

}  // namespace ej
