// The sentences the engine's process writes into the frame's sink: ten arrays of any shape and
// values, any consumed count and translation. Decoding, storing, rebuilding the whole texts,
// every position query and replacing a word must stay within the texts for any of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "clients/vzclient/sentence_table.h"
#include "clients/vzclient/write_sentence_arrays.h"
#include "platform/com/safearray.h"
#include "platform/text/cp932.h"

namespace {

using namespace platform::com;

// A cursor that never runs out: past the end, numbers read as zero and texts as empty, so callers
// need no length checks and a short input still fills every argument.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  // Lowest byte first. A number cut off by the end has zeros in its high bytes: a final 0x34 0x12
  // gives 0x1234.
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
  // One length byte, then up to that many CP932 bytes. The check of More() stops a cut-off text at
  // the real end instead of padding it with zero bytes.
  std::u16string Text() {
    const size_t n = Byte();
    std::string bytes;
    for (size_t i = 0; i < n && More(); ++i) bytes.push_back(static_cast<char>(Byte()));
    return platform::text::Cp932ToUtf16(bytes);
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// One array argument: usually a vector of 32-bit numbers, sometimes of another width, or no
// array at all.
Variant Argument(Reader& in) {
  const uint8_t shape = in.Byte();
  const size_t count = shape & 7;
  Variant v;
  // The top two bits pick the kind, and both 0 and 3 fall to the 32-bit vector. The low three bits
  // are the element count, 0 to 7.
  switch (shape >> 6) {
    case 1: {
      v.vt = VT_ARRAY | VT_I2;
      v.parray = SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(count));
      for (size_t i = 0; i < count; ++i) {
        const LONG index = static_cast<LONG>(i);
        // Int() takes four input bytes even here. The value is narrowed first because
        // SafeArrayPutElement copies an element of the array's own width from the pointer.
        const int16_t value = static_cast<int16_t>(in.Int());
        SafeArrayPutElement(v.parray, &index, &value);
      }
      return v;
    }
    case 2:
      return Variant::fromI4(in.Int());
    default: {
      v.vt = VT_ARRAY | VT_UI4;
      // Bits 3 to 5 give a lower bound from 0 to 56 in steps of 8, and element indexes count from
      // it. Shape 0x13 makes three elements with indexes 16, 17 and 18.
      v.parray = SafeArrayCreateVector(VT_UI4, static_cast<LONG>(static_cast<int8_t>(shape & 0x38)),
                                       static_cast<ULONG>(count));
      for (size_t i = 0; i < count; ++i) {
        const LONG index = static_cast<LONG>(static_cast<int8_t>(shape & 0x38)) + static_cast<LONG>(i);
        const int32_t value = in.Int();
        SafeArrayPutElement(v.parray, &index, &value);
      }
      return v;
    }
  }
}

void Query(vzclient::SentenceTable& table, unsigned position) {
  using vzclient::SentenceTable;
  vzclient::Sentence_V* e = table.GetSentenceVE(position);
  vzclient::Sentence_V* j = table.GetSentenceVJ(position);
  if (vzclient::Word_V* w = SentenceTable::GetWordVE(e, position)) {
    (void)platform::text::Utf16ToCp932(SentenceTable::WordUnits(e->sourceText, *w));
    if (vzclient::Word_V* t = SentenceTable::GetJWordFromE(e, w))
      (void)platform::text::Utf16ToCp932(SentenceTable::WordUnits(e->targetText, *t));
  }
  if (vzclient::Word_V* w = SentenceTable::GetWordVJ(j, position)) {
    if (vzclient::Word_V* s = SentenceTable::GetEWordFromJ(j, w))
      (void)platform::text::Utf16ToCp932(SentenceTable::WordUnits(j->sourceText, *s));
    // This changes the table, so later queries run over sentences already edited. The source word
    // is read before it, and the whole text is rebuilt after it.
    SentenceTable::ReplaceTargetWord(*j, *w, u"代わり");
    table.GenarateTranslatedText();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  vzclient::SentenceTable table;
  table.Start(in.Text());
  const int sentences = in.Byte() & 7;
  for (int s = 0; s < sentences; ++s) {
    Variant arrays[10];
    for (Variant& a : arrays) a = Argument(in);
    const VARIANT* const arguments[10] = {&arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4],
                                          &arrays[5], &arrays[6], &arrays[7], &arrays[8], &arrays[9]};
    vzclient::DecodedSentence decoded;
    // The count and the translation are read before decoding, so a refused sentence uses up the
    // same bytes as an accepted one and the next sentence starts at the same place.
    const uint32_t consumed = static_cast<uint32_t>(in.Int());
    const std::u16string translation = in.Text();
    if (vzclient::DecodeWriteSentence(arguments, &decoded) == S_OK)
      table.RegisterSentence(decoded.entries, decoded.sourceWords, decoded.targetWords, consumed,
                             translation);
  }
  // Builds the whole text once even when no bytes are left for queries. Each query after it uses
  // at least one byte, so the loop ends; five bytes left make two queries.
  table.GenarateTranslatedText();
  while (in.More()) Query(table, static_cast<unsigned>(in.Int()));
  return 0;
}
