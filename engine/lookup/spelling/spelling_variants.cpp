#include "engine/lookup/spelling/spelling_variants.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/base/byte_string.h"

namespace ej {
namespace {

// The rules keep the lengths of their texts, since every lookup runs every rule.
struct InfixRule {
  std::string_view infix;
  std::string_view replacement;
  std::size_t minimumRest;  // length of the word without the infix
};

constexpr InfixRule kInfixRules[] = {
    {"ae", "e", 3},
    {"our", "or", 2},
    {"ise", "ize", 3},
};

struct SuffixRule {
  std::string_view pattern;
  std::string_view replacement;
  int minimumStem;
};

constexpr SuffixRule kSuffixRules[] = {
    {"Vlling", "Vling", 0},
    {"Vling", "Vlling", 0},
    {"Vlled", "Vled", 0},
    {"Vled", "Vlled", 0},
    {"Ci", "Cuses", 6},
    {"Cuses", "Ci", 0},
    {"os", "oes", 0},
    {"oes", "os", 0},
    {"ges", "xes", 0},
    {"xes", "ges", 0},
    {"ces", "xes", 0},
    {"xes", "ces", 0},
    {"og", "ogue", 0},
    {"ogue", "og", 0},
    {"ogs", "ogues", 0},
    {"ogues", "ogs", 0},
    {"eaux", "eaus", 0},
    {"eaus", "eaux", 0},
    {"ae", "as", 0},
    {"as", "ae", 0},
    {"ising", "izing", 0},
    {"isation", "ization", 0},
    {"isations", "izations", 0},
    {"tre", "ter", 0},
    {"tres", "ters", 0},
    {"tred", "tered", 0},
    {"tring", "tering", 0},
};

// The buffer a suffix rule of the generator writes into.
constexpr std::size_t kSuffixOutputSize = 91;

bool IsPatternClass(char p) { return p == 'C' || p == 'D' || p == 'V' || p == 'W'; }

bool IsVowel(char c) {
  switch (c) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'Y':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
      return true;
    default:
      return false;
  }
}

bool IsConsonant(char c) {
  const char lower = AsciiLower(c);
  return lower >= 'a' && lower <= 'z' && !IsVowel(c);
}

constexpr std::size_t kMemoSlots = 101;
constexpr std::size_t kMemoWordMax = 24;

struct MemoSlot {
  char word[kMemoWordMax + 1] = {};
  std::uint32_t count = 0;
  char variant[kMemoWordMax + 1] = {};
};

std::array<MemoSlot, kMemoSlots>& Memo() {
  static std::array<MemoSlot, kMemoSlots> memo;
  return memo;
}

// Records each variant in the word's slot while the slot still belongs to the word, then hands
// it on. A second variant, or one too long for the slot, withdraws the slot.
class RecordingOutput {
 public:
  RecordingOutput(MemoSlot* slot, SpellingVariantOutput& output) : slot_(slot), output_(output) {}

  void Deliver(const char* variant) {
    if (slot_ != nullptr) {
      const std::size_t length = std::strlen(variant);
      if (length > kMemoWordMax || slot_->count >= 1) {
        slot_->word[0] = '\0';
        slot_->count = 0;  // a withdrawn slot must not answer for the empty word
        slot_ = nullptr;
      } else {
        std::memcpy(slot_->variant, variant, length + 1);
        slot_->count = 1;
      }
    }
    output_.Output(variant);
  }

 private:
  MemoSlot* slot_;
  SpellingVariantOutput& output_;
};

}  // namespace

namespace {

bool ApplySuffixPatternOfLengths(char* out, std::size_t size, const char* word, std::size_t wordLength,
                                 std::string_view replacementText, std::string_view patternText,
                                 int minimumStem) {
  const char* pattern = patternText.data();
  const char* replacement = replacementText.data();
  const std::size_t patternLength = patternText.size();
  const std::size_t replacementLength = replacementText.size();
  const auto stem = static_cast<std::int16_t>(static_cast<int>(wordLength) - static_cast<int>(patternLength));
  if (stem < minimumStem || stem < 0) {
    return false;
  }
  if (static_cast<std::size_t>(stem) + replacementLength + 1 > size) {
    return false;
  }
  const char* tail = word + stem;
  char consonant = '\0';
  char vowel = '\0';
  for (std::size_t i = 0; i < patternLength; ++i) {
    const char p = pattern[i];
    const char c = tail[i];
    switch (p) {
      case 'C':
        if (!IsConsonant(c) || (consonant != '\0' && c != consonant)) return false;
        consonant = c;
        break;
      case 'D':
        if (!IsConsonant(c)) return false;
        break;
      case 'V':
        if (!IsVowel(c) || (vowel != '\0' && c != vowel)) return false;
        vowel = c;
        break;
      case 'W':
        if (!IsVowel(c)) return false;
        break;
      default:
        if (AsciiLower(p) != AsciiLower(c)) return false;
    }
  }
  std::memcpy(out, word, static_cast<std::size_t>(stem));
  char* o = out + stem;
  for (std::size_t k = 0; k < replacementLength; ++k) {
    const char r = replacement[k];
    // A class letter the pattern never bound stays as written.
    if (r == 'C' && consonant != '\0') {
      *o++ = consonant;
    } else if (r == 'V' && vowel != '\0') {
      *o++ = vowel;
    } else if ((r == 'D' || r == 'W') && k < patternLength) {
      *o++ = tail[k];
    } else {
      *o++ = r;
    }
  }
  *o = '\0';
  return true;
}

}  // namespace

bool ApplySuffixPattern(char* out, std::size_t size, const char* word, const char* replacement,
                        const char* pattern, int minimumStem) {
  return ApplySuffixPatternOfLengths(out, size, word, std::strlen(word), replacement, pattern, minimumStem);
}

void SpellingVariants(const char* word, SpellingVariantOutput& output) {
  // The memo is process-wide: every caller, also one outside a sentence's translation (the
  // alternative words), holds the one translation-core lock while it uses it.
  TranslationCoreGuard guard;
  const std::size_t length = std::strlen(word);
  MemoSlot* slot = nullptr;
  if (length <= kMemoWordMax) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum += static_cast<unsigned char>(word[i]);
    slot = &Memo()[sum % kMemoSlots];
    if (std::strcmp(slot->word, word) == 0) {
      if (slot->count == 1) {
        output.Output(slot->variant);
      }
      return;
    }
    std::memcpy(slot->word, word, length + 1);
    slot->count = 0;
  }
  RecordingOutput recorder(slot, output);

  if (length >= 5) {
    for (const InfixRule& rule : kInfixRules) {
      const std::size_t infixLength = rule.infix.size();
      if (length < infixLength || length - infixLength < rule.minimumRest) continue;
      const char first = rule.infix[0];
      for (std::size_t at = 0; at + infixLength <= length; ++at) {
        if (AsciiLower(word[at]) != first) continue;
        if (!StrEqualNoCaseN(word + at, rule.infix.data(), static_cast<std::uint16_t>(infixLength))) continue;
        std::string variant(word, at);
        variant += rule.replacement;
        variant += word + at + infixLength;
        recorder.Deliver(variant.c_str());
      }
    }
  }
  char buffer[kSuffixOutputSize];
  // Every pattern ends in a plain letter: a word that ends otherwise cannot match it, and most
  // words are turned away by that one comparison.
  const char last = length == 0 ? '\0' : AsciiLower(word[length - 1]);
  for (const SuffixRule& rule : kSuffixRules) {
    const char patternLast = rule.pattern.back();
    if (!IsPatternClass(patternLast) && AsciiLower(patternLast) != last) continue;
    if (ApplySuffixPatternOfLengths(buffer, sizeof buffer, word, length, rule.replacement, rule.pattern,
                                    rule.minimumStem)) {
      recorder.Deliver(buffer);
    }
  }
}

void ClearSpellingVariantMemo() {
  TranslationCoreGuard guard;
  Memo().fill(MemoSlot{});
}

}  // namespace ej
