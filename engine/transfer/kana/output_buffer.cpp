/*
 * Builds up Japanese text from literal code page 932 pieces and from romaji, which it turns into
 * kana one syllable at a time. AppendRomaji gathers letters in pending_, FlushRomajiSyllable looks
 * them up, and AppendJapanese does the writing, so its rules for blanks, null markers and
 * separators hold for both kinds of input. Consonants left at the end of a call stay pending, and
 * a caller that wants them in the text must flush. The free functions share one buffer per thread
 * with KanaOfRomaji, which resets it.
 */
#include "engine/transfer/kana/output_buffer.h"

#include <cstring>

#include "engine/transfer/kana/romaji_kana.h"
#include "sjis_bytes.h"

namespace ej {

namespace {

using detail::IsAsciiLetter;
using detail::IsAsciiSpace;

constexpr std::string_view kSeparator = "\x81\x61";  // "∥"

// Consonants that may still begin a longer syllable, so they wait for the next letter.
bool WaitsForMoreLetters(char c) { return c != '\0' && std::strchr("kgsztdnhbpmrwy", c) != nullptr; }

}  // namespace

bool IsNullMarker(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  return text.substr(i, 3) == "zxj";
}

void OutputBuffer::Reset(bool skipLeadingBlanks) {
  text_.clear();
  position_ = 0;
  skipLeadingBlanks_ = skipLeadingBlanks;
  std::memset(pending_, 0, sizeof pending_);
  pendingCount_ = 0;
  afterSeparator_ = false;
}

std::uint16_t OutputBuffer::AppendJapanese(std::string_view piece) {
  if (text_.empty() && skipLeadingBlanks_) {
    while (!piece.empty() && IsAsciiSpace(piece.front())) piece.remove_prefix(1);
  }
  // Returning before afterSeparator_ is touched means that two separators with only a null marker
  // between them still collapse into one.
  if (IsNullMarker(piece)) return position_;
  if (piece == kSeparator) {
    if (afterSeparator_) return position_;
    afterSeparator_ = true;
  } else if (!piece.empty()) {
    afterSeparator_ = false;
  }
  text_.append(piece);
  // The sum wraps at 16 bits: 65,535 plus a two-byte piece gives 1.
  position_ = static_cast<std::uint16_t>(position_ + piece.size());
  return position_;
}

int OutputBuffer::FlushRomajiSyllable(bool afterHyphen) {
  std::string_view syllable(pending_, static_cast<std::size_t>(pendingCount_));
  // A stem ending in w before the ending o gives お; a written wo stays を.
  if (afterHyphen && syllable == "wo") syllable = "o";
  if (!syllable.empty()) {
    const char* kana = KanaOfSyllable(syllable);
    AppendJapanese(kana ? std::string_view(kana) : syllable);
  }
  std::memset(pending_, 0, sizeof pending_);
  pendingCount_ = 0;
  return 0;
}

std::uint16_t OutputBuffer::AppendRomaji(std::string_view input) {
  // Letters pending from an earlier call are kept, so "k" followed by "a" in the next call gives
  // か.
  const std::string_view text = detail::UpToNul(input);
  bool afterHyphen = false;
  auto flush = [&] {
    FlushRomajiSyllable(afterHyphen);
    afterHyphen = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      flush();
      const std::size_t n = detail::CharLengthAt(text, i);
      AppendJapanese(text.substr(i, n));
      i += n;
    } else if (c == '-') {
      // The hyphen matters only inside a syllable: "w-o" gives お, while in "-wo" nothing is
      // pending yet and を results.
      if (pendingCount_ > 0) afterHyphen = true;
      ++i;
    } else if (c == ' ') {
      ++i;
    } else if (const std::size_t close =
                   c == '{' ? detail::FindCloseBrace(text, i + 1) : std::string_view::npos;
               close != std::string_view::npos) {
      const std::string_view group = text.substr(i + 1, close - i - 1);
      if (!IsNullMarker(group)) {
        // Going character by character lets AppendJapanese see a separator inside the group as a
        // piece of its own.
        for (std::size_t j = 0; j < group.size();) {
          const std::size_t n = detail::CharLengthAt(group, j);
          AppendJapanese(group.substr(j, n));
          j += n;
        }
      }
      i = close + 1;
    } else if (!IsAsciiLetter(c)) {
      flush();
      AppendJapanese(text.substr(i, 1));
      ++i;
    } else {
      pending_[pendingCount_++] = c;
      // For "sya", s and y wait and a completes the syllable; a vowel, N or Q flushes at once. The
      // limit of three also flushes a run of consonants such as "kyk", which keeps pending_ within
      // its four bytes.
      if (!WaitsForMoreLetters(c) || pendingCount_ == 3) flush();
      ++i;
    }
  }
  return position_;
}

std::string OutputBuffer::PendingSyllable() const {
  return pendingCount_ == 1 ? std::string(1, pending_[0]) : std::string();
}

OutputBuffer& OutputBufferOfThread() {
  thread_local OutputBuffer buffer;
  return buffer;
}

void ResetOutputBuffer(bool skipLeadingBlanks) { OutputBufferOfThread().Reset(skipLeadingBlanks); }
std::uint16_t AppendRomaji(std::string_view text) { return OutputBufferOfThread().AppendRomaji(text); }
int FlushRomajiSyllable(bool afterHyphen) { return OutputBufferOfThread().FlushRomajiSyllable(afterHyphen); }
std::string PendingSyllable() { return OutputBufferOfThread().PendingSyllable(); }
const std::string& OutputBufferText() { return OutputBufferOfThread().Text(); }

}  // namespace ej
