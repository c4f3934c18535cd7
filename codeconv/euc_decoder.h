// The stateful decoder that brings Shift-JIS, ISO-2022-JP or EUC-JP input into EUC form.
#pragma once

#include <string>
#include <string_view>

#include "codeconv/kanji_code.h"

namespace codeconv {

// State that survives from one call to the next, so that a text fed in pieces split anywhere is
// decoded across the piece boundaries.
class EucDecoder {
 public:
  // Appends the EUC form of `input` (up to its first NUL) to `out`, read as `from` (ShiftJis, Jis
  // or Euc). A last byte that may begin a pair (a Shift-JIS or EUC lead byte, a JIS byte inside
  // kanji-in) is held back, as is an escape sequence cut off by the end of the piece; the next
  // call decodes it before its own first byte.
  void Decode(KanjiCode from, std::string_view input, std::string& out);

  // Appends the Shift-JIS form of `input` read as `from` (Euc or Jis), as decode and then
  // writeSjisFromEuc would, in one pass over the common bytes (ASCII, pairs, kana, the kanji-in
  // and kanji-out escapes). From the first other byte on, the rest goes the two-step way through
  // `work`.
  void DecodeToSjis(KanjiCode from, std::string_view input, std::string& work, std::string& out);

  // Decodes whatever is held back as the end of the text and appends it to `out`. Callers that
  // convert a whole text in one call use it so that its last byte is not left behind.
  void Finish(KanjiCode from, std::string& out);

  bool HoldsBytes() const { return heldCount_ > 0; }
  bool InTwoByteMode() const { return twoByte_; }
  bool KanjiInSeen() const { return kanjiInSeen_; }

 private:
  // The input before its NUL with the held-back bytes in front (copied into joined when there
  // are any); nothing is held after.
  std::string_view TakeHeldBefore(std::string_view input, std::string& joined);
  void Run(KanjiCode from, std::string_view input, bool atEnd, std::string& out);
  // The decoding loop over s[i, n), writing EUC form at w; returns the end of what it wrote.
  unsigned char* RunFrom(KanjiCode from, const unsigned char* s, size_t n, size_t i, bool highSeen,
                         bool atEnd, unsigned char* w);
  static bool MayBeginPair(KanjiCode from, unsigned char b, bool twoByte);

  unsigned char held_[2] = {0, 0};
  int heldCount_ = 0;
  bool twoByte_ = false;      // after ESC $ B or ESC $ @ until ESC ( B/J/H
  bool kanjiInSeen_ = false;  // set by the first kanji-in and never cleared
};

}  // namespace codeconv
