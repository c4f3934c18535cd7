/*
 * Derives index keys from headwords and defines how such keys are ordered and spread over buckets.
 * StatisticsIndexKey and KeyHasLongWord both measure words on the text that NormaliseKeyText
 * returns. CompareKeyNoCase and IndexKeyBucket both fold ASCII case, so keys that compare equal
 * also fall into the same bucket.
 */
#include "engine/dictionary/learning/learning_key.h"

namespace ej {
namespace {

bool IsAsciiSpace(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }
bool IsWordByte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
}
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
unsigned char Lower(unsigned char b) { return b >= 'A' && b <= 'Z' ? b + 32 : b; }
unsigned char Upper(unsigned char b) { return b >= 'a' && b <= 'z' ? b - 32 : b; }

constexpr std::size_t kWorkBuffer = 2000;
constexpr std::size_t kLongWord = 80;

}  // namespace

std::uint8_t LearningKeySubstitutionByte(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>('a' + (b - 'a' + 13) % 26);
  if (b >= 'A' && b <= 'Z') return static_cast<std::uint8_t>('A' + (b - 'A' + 13) % 26);
  return b;
}

void LearningKeySubstitution(std::string& text) {
  for (char& c : text) {
    // The text counts as ended at its first NUL; bytes behind it stay unchanged.
    if (c == '\0') break;
    c = static_cast<char>(LearningKeySubstitutionByte(static_cast<std::uint8_t>(c)));
  }
}

std::string NormaliseKeyText(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t apostrophes = 0, marks = 0;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b == '\'') ++apostrophes;
    if (!IsWordByte(b) && !IsAsciiSpace(b)) ++marks;
  }
  // An upper bound for the copy with its NUL: a mark gains at most two blanks. An apostrophe
  // enters both sums although it gains only one.
  if (n + 1 + apostrophes + 2 * marks >= kWorkBuffer) return std::string(text);

  std::string out;
  // Set by the first inserted or copied blank. Until then a period that ends the first word is
  // dropped: "etc. and" becomes "etc and", while "a b." keeps its period.
  bool changed = false;
  for (std::size_t i = 0; i < n; ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    auto prev = [&] { return static_cast<unsigned char>(text[i - 1]); };
    auto next = [&] { return static_cast<unsigned char>(text[i + 1]); };
    if (b == '\'') {
      if (i != 0) {
        out += ' ';
        changed = true;
      }
      out += '\'';
    } else if (b == '.') {
      out += '.';
    } else if (b == ',' && i > 0 && i + 1 < n && IsDigit(prev()) && IsDigit(next())) {
      out += ',';
    } else if (b == '_' && i > 0 && i + 1 < n && IsWordByte(prev()) && IsWordByte(next())) {
      out += '_';
    } else if (!IsWordByte(b) && !IsAsciiSpace(b)) {
      // "a-b" becomes "a - b". Bytes from 0x80 up count as marks too.
      if (i != 0 && !IsAsciiSpace(prev())) {
        out += ' ';
        changed = true;
      }
      out += static_cast<char>(b);
      if (i + 1 == n) break;
      if (!IsAsciiSpace(next())) {
        out += ' ';
        changed = true;
      }
    } else if (b == ' ' && !changed) {
      if (out.size() >= 2 && out.back() == '.')
        out.back() = ' ';
      else
        out += ' ';
      changed = true;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (!changed && out.size() >= 2 && out.back() == '.') out.pop_back();
  return out;
}

bool StatisticsIndexKey(std::string_view headword, std::string& key) {
  std::string normal = NormaliseKeyText(headword);
  std::size_t length = 0;
  while (length < normal.size() && !IsAsciiSpace(static_cast<unsigned char>(normal[length]))) ++length;
  // The first L bytes of the headword itself, in an 81-byte buffer.
  char buffer[81] = {};
  // Only the length comes from the normalised text: "dog's" is spaced to "dog 's", so three bytes
  // are taken and the key is "DOG".
  for (std::size_t i = 0; i < length && i < 81 && i < headword.size(); ++i)
    buffer[i] = static_cast<char>(Upper(static_cast<unsigned char>(headword[i])));
  // This test must precede the assignment: a word that fills all 81 bytes leaves no NUL, and it is
  // refused here.
  if (buffer[79] != 0) return false;
  key.assign(buffer);
  return true;
}

// Looks at each word, whereas StatisticsIndexKey judges only the first.
bool KeyHasLongWord(std::string_view text) {
  std::string normal = NormaliseKeyText(text);
  std::size_t run = 0;
  for (char c : normal) {
    run = IsAsciiSpace(static_cast<unsigned char>(c)) ? 0 : run + 1;
    if (run >= kLongWord) return true;
  }
  return false;
}

int CompareKeyNoCase(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // As a signed number 0xE9 is -23, so it sorts before the ASCII letters.
    auto x = static_cast<signed char>(Lower(static_cast<unsigned char>(a[i])));
    auto y = static_cast<signed char>(Lower(static_cast<unsigned char>(b[i])));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// "AB" gives 65 + (66 << 1) = 197, which is bucket 97 of 100. Stored indexes are laid out by this
// number, so changing the sum would make their keys unfindable.
std::uint32_t IndexKeyBucket(std::string_view key, std::uint16_t bucket_count) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < key.size(); ++i)
    sum += static_cast<std::uint32_t>(Upper(static_cast<unsigned char>(key[i]))) << (i % 32);
  return bucket_count == 0 ? 0 : sum % bucket_count;
}

}  // namespace ej
