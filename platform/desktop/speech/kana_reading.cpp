/*
 * Turns Japanese text into a string that a voice without kanji can speak. The text goes from
 * UTF-16 through UTF-8 to the dictionary's charset, MeCab cuts it into a linked list of nodes, and
 * each node's feature string is converted back and split to find the pronunciation. Words without
 * one keep their own characters with each kanji blanked, which is also what the whole text gets
 * when there is no tagger.
 */
#include "platform/desktop/speech/kana_reading.h"

#include <iconv.h>
#include <mecab.h>

#include <cerrno>
#include <vector>

#include "platform/desktop/speech/speech_text.h"
#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

namespace text = platform::text;

// Converts between encodings; a character the target lacks becomes a blank.
std::string Convert(const std::string& from, const std::string& to, std::string_view input) {
  if (from == to) return std::string(input);
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  std::vector<char> buffer(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* o = buffer.data();
    size_t oLeft = buffer.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    // iconv advances in and inLeft past what it converted even when it then fails, so this output
    // is kept before the result is looked at.
    out.append(buffer.data(), static_cast<size_t>(o - buffer.data()));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip the character (its UTF-8 length when reading UTF-8, else a byte).
    size_t skip = 1;
    if (from == "UTF-8") {
      auto lead = static_cast<unsigned char>(*in);
      skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    // A character cut off at the end can claim more bytes than remain; without this limit inLeft
    // would wrap around and the loop would read past the input.
    skip = std::min(skip, inLeft);
    in += skip;
    inLeft -= skip;
    out += ' ';
  }
  iconv_close(cd);
  return out;
}

std::vector<std::string> Fields(const char* feature) {
  std::vector<std::string> fields(1);
  for (const char* p = feature; *p; ++p) {
    if (*p == ',') {
      fields.emplace_back();
    } else {
      fields.back() += *p;
    }
  }
  return fields;
}

bool HasKanji(std::u16string_view s) {
  for (char16_t c : s) {
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF))
      return true;
  }
  return false;
}

std::u16string WithoutKanji(std::u16string_view s) {
  std::u16string out;
  for (char16_t c : s) out += HasKanji(std::u16string_view(&c, 1)) ? u' ' : c;
  return out;
}

}  // namespace

KanaReader::KanaReader() {
  tagger_ = mecab_new2("");
  if (!tagger_) return;
  const mecab_dictionary_info_t* info = mecab_dictionary_info(tagger_);
  charset_ = info && info->charset ? info->charset : "UTF-8";
  // Convert compares names as plain strings, so this exact spelling lets it bypass iconv and skip
  // whole UTF-8 characters.
  if (charset_ == "utf8" || charset_ == "utf-8") charset_ = "UTF-8";
  if (charset_ == "euc-jp" || charset_ == "EUC-JP") charset_ = "EUC-JP";
}

KanaReader::~KanaReader() {
  if (tagger_) mecab_destroy(tagger_);
}

std::u16string KanaReader::Read(std::u16string_view japanese) {
  if (!tagger_) return WithoutKanji(japanese);
  std::string input = Convert("UTF-8", charset_, text::Utf16ToUtf8(japanese));
  const mecab_node_t* node = mecab_sparse_tonode2(tagger_, input.data(), input.size());
  std::u16string reading;
  for (; node; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    if (node->rlength > node->length) reading += u' ';  // the blank MeCab stepped over
    // The surface is not NUL-terminated, so length has to bound it.
    std::u16string surface =
        text::Utf8ToUtf16(Convert(charset_, "UTF-8", std::string_view(node->surface, node->length)));
    // Counted from 0, the reading is field 7 and the pronunciation field 8; a feature with only
    // seven fields leaves spoken empty.
    std::vector<std::string> fields = Fields(Convert(charset_, "UTF-8", node->feature).c_str());
    // ipadic: part of speech (6 fields), base form, reading, pronunciation.
    std::string spoken = fields.size() > 8 && fields[8] != "*"   ? fields[8]
                         : fields.size() > 7 && fields[7] != "*" ? fields[7]
                                                                 : "";
    // ASCII digits stay digits even where the dictionary has a reading for them.
    bool digits = !surface.empty();
    for (char16_t c : surface) digits = digits && c >= u'0' && c <= u'9';
    if (digits || spoken.empty()) {
      reading += WithoutKanji(surface);
    } else {
      reading += text::Utf8ToUtf16(spoken);
    }
  }
  return reading;
}

}  // namespace platform::desktop
