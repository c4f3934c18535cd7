// Japanese text as its kana readings, for a voice that reads no kanji: MeCab with its system
// dictionary (ipadic) cuts the text into words and gives each word's pronunciation in katakana.
#pragma once

#include <string>
#include <string_view>

struct mecab_t;

namespace platform::desktop {

class KanaReader {
 public:
  KanaReader();
  ~KanaReader();
  KanaReader(const KanaReader&) = delete;
  KanaReader& operator=(const KanaReader&) = delete;

  // Whether MeCab and a dictionary were found; without them kana and signs are kept and kanji
  // are left out.
  bool Ready() const { return tagger_ != nullptr; }
  // The reading of a Japanese text: each word's pronunciation (particles as spoken: は as ワ),
  // digits as digits, kana and signs as written; a word with no reading is left out.
  std::u16string Read(std::u16string_view japanese);

 private:
  mecab_t* tagger_ = nullptr;
  std::string charset_;  // of the dictionary: what MeCab reads and writes
};

}  // namespace platform::desktop
