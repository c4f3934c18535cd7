/*
 * Cuts a text into runs by classing each UTF-16 unit as Japanese, Latin or neutral. Only a change
 * between the first two opens a new run; neutral units join the current one or wait for the first.
 * Joined in order, the runs give back the whole text, with full-width letters and digits narrowed.
 */
#include "platform/desktop/speech/speech_text.h"

namespace platform::desktop {
namespace {

enum class Kind { kJapanese, kLatin, kNeutral };

// The multiplication and division signs lie inside the accented letter range and are taken out, so
// they stay neutral.
bool IsLatinLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

Kind KindOf(char16_t c) {
  if (IsJapaneseCharacter(c)) return Kind::kJapanese;
  if (IsLatinLetter(c)) return Kind::kLatin;
  return Kind::kNeutral;
}

char16_t Narrow(char16_t c) {
  // Full-width ASCII letters, digits and signs (U+FF01..U+FF5E) and the ideographic space.
  if (c >= 0xFF01 && c <= 0xFF5E) {
    // U+FF21 gives 0x20 + 0x21 = 0x41, the letter A; U+FF01 gives an exclamation mark, which is
    // not alphanumeric and so stays full-width.
    char16_t ascii = static_cast<char16_t>(c - 0xFF01 + 0x21);
    bool alnum = (ascii >= u'0' && ascii <= u'9') || (ascii >= u'A' && ascii <= u'Z') ||
                 (ascii >= u'a' && ascii <= u'z');
    return alnum ? ascii : c;
  }
  return c;
}

}  // namespace

bool IsJapaneseCharacter(char16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||                  // punctuation, hiragana, katakana
         (c >= 0x31F0 && c <= 0x31FF) ||                  // small katakana
         (c >= 0x3400 && c <= 0x4DBF) ||                  // kanji
         (c >= 0x4E00 && c <= 0x9FFF) ||                  // kanji
         (c >= 0xF900 && c <= 0xFAFF) ||                  // compatibility kanji
         (c >= 0xFF61 && c <= 0xFF9F) ||                  // half-width katakana and punctuation
         (c >= 0xFF01 && c <= 0xFF5E && Narrow(c) == c);  // full-width signs
}

std::vector<SpeechRun> SplitSpeechRuns(std::u16string_view text) {
  std::vector<SpeechRun> runs;
  std::u16string pending;  // signs before the first letter
  for (char16_t raw : text) {
    char16_t c = Narrow(raw);
    Kind kind = KindOf(c);
    if (kind == Kind::kNeutral) {
      if (runs.empty()) {
        pending += c;
      } else {
        runs.back().text += c;
      }
      continue;
    }
    bool japanese = kind == Kind::kJapanese;
    if (runs.empty() || runs.back().japanese != japanese) {
      // "3 cats" holds "3 " in pending until the c opens an English run that starts with it.
      runs.push_back({japanese, std::move(pending)});
      pending.clear();
    }
    runs.back().text += c;
  }
  if (runs.empty() && !pending.empty()) runs.push_back({false, std::move(pending)});
  return runs;
}

}  // namespace platform::desktop
