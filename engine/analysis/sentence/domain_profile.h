// The subject domains of one sentence: a counter per domain, filled by the lookup, and the set of
// domains the job's dictionaries declare active.
#pragma once

#include <array>
#include <cstdint>

#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/entry_values.h"

namespace ej {

class DomainProfile {
 public:
  static constexpr std::uint32_t kGeneral = 61;
  static constexpr std::uint32_t kTechnical = 62;
  static constexpr int kDomainCount = 58;
  /// The technical domain; a technical sentence counts it as hit.
  static constexpr int kTechnicalDomain = 1;
  /// A counter at or above this makes its domain active.
  static constexpr std::uint32_t kActiveCount = 3;

  std::uint32_t Kind() const { return words_[0]; }
  void SetKind(std::uint32_t kind) { words_[0] = kind; }

  /// The counter of domain d (1 to 58); 0 for any other number.
  std::uint32_t Count(int d) const;
  /// Adds one to the counter of domain d; a number outside 1 to 58 is ignored.
  void AddCount(int d);

  /// Whether domain d (1 to 58) is in the active set or has counted to kActiveCount. A number
  /// outside 1 to 58 is no domain and is never active.
  bool IsActive(int d) const;

  DomainWordPair ActiveSet() const { return {words_[59], words_[60]}; }
  /// ORs another 58-bit set (a dictionary stack's stamp) into the active set.
  void MergeBits(const DomainWordPair& other);

  /// Kind general, no active domain and every counter below kActiveCount.
  bool IsGeneral() const;

  /// Whether one of the reading's code pairs names the technical domain of a technical sentence
  /// or an active domain. Code pairs whose domain number lies outside 1 to 58 are damaged data and
  /// are skipped, so that one bad entry cannot end the translation of a sentence.
  bool EntryInActiveDomain(const FinePOS_EX& reading) const;
  /// The same test over the 58-bit domain set of a paraphrase.
  bool ParaphraseInActiveDomain(const Paraphrase_EX& paraphrase) const;
  bool DomainSetInActiveDomain(const DomainWordPair& set) const;
  /// Whether a domain of the 58-bit set is active (the technical rule aside).
  bool AnyActiveIn(const DomainWordPair& set) const;

  /// The 61 words: kind, 58 counters, the two words of the active set.
  const std::array<std::uint32_t, 61>& Words() const { return words_; }

 private:
  std::array<std::uint32_t, 61> words_{kGeneral};
};

/// Whether domain d (1 to 58) is in a 58-bit domain set.
bool DomainSetHas(const DomainWordPair& set, int d);

}  // namespace ej
