// The Japanese output buffer: collects a sentence's Japanese text from romanised and literal
// pieces, converting romaji syllable by syllable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ej {

/// The buffer a sentence's Japanese output is collected in.
///
/// Not thread-safe; each thread has its own (OutputBufferOfThread), so that a word-form request on
/// one thread cannot discard a sentence being generated on another.
class OutputBuffer {
 public:
  /// Empties the text, sets position and pending letters to nothing, forgets the separator and
  /// stores the option: when set, a piece appended to an empty text loses its leading blanks.
  void Reset(bool skipLeadingBlanks);

  /// Changes only the skip-leading-blanks option.
  void SetSkipLeadingBlanks(bool skip) { skipLeadingBlanks_ = skip; }

  /// Appends a piece unconverted, except that a null-marker piece ("zxj" after blanks) is
  /// dropped and a separator "∥" right after another separator is dropped. Returns the position.
  std::uint16_t AppendJapanese(std::string_view piece);

  /// Converts a romanised text and appends it; stops at a NUL byte. Letters that may still begin
  /// a longer syllable stay pending at the end. Returns the position.
  std::uint16_t AppendRomaji(std::string_view text);

  /// Converts the pending letters (unconverted when no syllable matches) and appends them.
  /// Returns 0, the new pending count.
  int FlushRomajiSyllable(bool afterHyphen);

  /// The pending letter when exactly one is pending; the empty text otherwise.
  std::string PendingSyllable() const;

  /// The text collected since the last reset; valid until the buffer next changes.
  const std::string& Text() const { return text_; }
  /// Bytes appended since the last reset (modulo 65,536, as callers record it).
  std::uint16_t Position() const { return position_; }
  int PendingCount() const { return pendingCount_; }

 private:
  std::string text_;
  std::uint16_t position_ = 0;
  bool skipLeadingBlanks_ = false;
  char pending_[4] = {};
  int pendingCount_ = 0;
  bool afterSeparator_ = false;
};

/// The output buffer of the calling thread (one per thread, empty when the thread starts).
OutputBuffer& OutputBufferOfThread();

/// The operations on the calling thread's buffer under the names the output stage uses.
void ResetOutputBuffer(bool skipLeadingBlanks);
std::uint16_t AppendRomaji(std::string_view text);
int FlushRomajiSyllable(bool afterHyphen);
std::string PendingSyllable();
const std::string& OutputBufferText();

/// True when, after leading ASCII white space, `text` begins "zxj".
bool IsNullMarker(std::string_view text);

}  // namespace ej
