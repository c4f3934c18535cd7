/*
 * Turns a LexiconSource into one little-endian byte image in which records refer to each other by
 * 32-bit file offsets. Check goes through the whole source first, and bytes are laid out only when
 * it found nothing wrong. Layout then stores the texts, reserves a place for each fixed-size
 * record, fills the records in, and ends with the tables and the header. Reserving first lets
 * records point at each other in either direction. Offsets share their words with flags and
 * counts, which is why the limits tested in Check and the size tested in Run matter.
 */
#include "dictc/compiled_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>

#include "engine/dictionary/compiled/compiled_format.h"

namespace dictc {
namespace {

namespace cf = ej::compiled;

// The growing output file. Places are handed out as offsets, not pointers, because the vector may
// move its storage whenever it grows. The Put methods overwrite bytes that already exist and never
// extend the image.
class Image {
 public:
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  void Align4() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // Returns the offset of the first new byte. The new bytes are zero, and callers rely on that for
  // string padding and for fields they leave unset.
  std::uint32_t Reserve(std::size_t n) {
    std::uint32_t at = size();
    bytes_.resize(bytes_.size() + n, 0);
    return at;
  }
  std::uint32_t Append(const void* data, std::size_t n) {
    std::uint32_t at = Reserve(n);
    if (n != 0) std::memcpy(bytes_.data() + at, data, n);
    return at;
  }
  std::uint32_t AppendU32(std::uint32_t v) {
    std::uint32_t at = Reserve(4);
    cf::WriteU32LE(bytes_.data() + at, v);
    return at;
  }
  void PutU32(std::uint32_t at, std::uint32_t v) { cf::WriteU32LE(bytes_.data() + at, v); }
  void PutU16(std::uint32_t at, std::uint16_t v) { cf::WriteU16LE(bytes_.data() + at, v); }
  // The pointer holds only until the next call that grows the image.
  std::uint8_t* At(std::uint32_t at) { return bytes_.data() + at; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Serves a single run: Run moves the image and the errors out of the object. The offset maps below
// let equal data share one stored copy.
class Writer {
 public:
  Writer(const LexiconSource& src, HeadwordOrder order) : src_(src), order_(order) {}

  WriteResult Run() {
    Check();
    WriteResult result;
    if (!errors_.empty()) {
      result.errors = std::move(errors_);
      return result;
    }
    // Layout indexes by base references and packs counts without testing them again, so it must
    // not run on a source that Check has refused.
    Layout();
    if (img_.size() > cf::kMaxOffset) Error(0, "the dictionary exceeds 32 MiB, the format's limit");
    if (!errors_.empty()) {
      result.errors = std::move(errors_);
      return result;
    }
    result.bytes = img_.Take();
    return result;
  }

 private:
  void Error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

  // Gives null when either the entry number or the record number is out of range, so a reference
  // from the source can be tested before it is used.
  const FinePosSource* Resolve(const FinePosRef& ref) const {
    if (ref.entry >= src_.entries.size()) return nullptr;
    const auto& e = src_.entries[ref.entry];
    if (ref.record >= e.records.size()) return nullptr;
    return &e.records[ref.record];
  }

  void Check() {
    for (const auto& e : src_.entries) {
      if (e.headword.empty()) Error(e.line, "empty headword");
      if (e.headword.find('\0') != std::string::npos) Error(e.line, "headword holds a NUL byte");
      if (e.records.size() > cf::kMaxFinePosPerEntry)
        Error(e.line, "more than 254 fine POS records in entry '" + e.headword + "'");
      for (const auto& r : e.records) CheckRecord(e, r);
    }
  }

  // Reports each violation it meets and goes on, so one run shows the author as many problems as
  // possible.
  void CheckRecord(const EntrySource& e, const FinePosSource& r) {
    if (r.pos_code < 0 || r.pos_code > 0x7FFF) Error(r.line, "POS code outside 0..32767");
    if (r.fine_class > 7) Error(r.line, "fine POS class outside 0..7");
    for (const auto& f : r.forms)
      if (f.size() > 24) Error(r.line, "form string '" + f + "' longer than 24 bytes");
    if (r.code_pairs.size() > cf::kMaxCodePairs) Error(r.line, "more than 255 code pairs");
    if (r.paraphrases.size() > cf::finepos::kMaxParaphrases)
      Error(r.line, "more than 63 paraphrases in one fine POS record");
    // A base must exist and must not be a conjugated form itself. Chains therefore stay one level
    // deep: each conjugated record points straight at a record that owns paraphrases.
    if (r.base) {
      const FinePosSource* base = Resolve(*r.base);
      if (base == nullptr) {
        Error(r.line, "conjugated form of a record that does not exist");
      } else if (base->base) {
        Error(r.line, "conjugated form of a conjugated form");
      }
      if (!r.paraphrases.empty() || !r.code_pairs.empty())
        Error(r.line, "a conjugated form has no paraphrases or code pairs of its own");
    }
    std::set<std::uint32_t> values;
    for (const auto& p : r.paraphrases) {
      if (p.inflection_code > cf::paraphrase::kInflectionMask)
        Error(p.line, "inflection code outside 0..511");
      if (p.variant > 3) Error(p.line, "variant outside 0..3");
      if (p.text.find('\0') != std::string::npos) Error(p.line, "paraphrase holds a NUL byte");
    }
    (void)e;
  }

  // Stores a text once with its terminating NUL and returns the same offset for every later
  // request. Layout requests all texts before it builds any table; after that a call here only
  // looks up, so it cannot drop string bytes into the middle of a table being appended.
  std::uint32_t Text(const std::string& s) {
    auto it = texts_.find(s);
    if (it != texts_.end()) return it->second;
    std::uint32_t at = img_.Append(s.c_str(), s.size() + 1);
    texts_.emplace(s, at);
    return at;
  }

  // The three forms share one block, and records with the same triple share the block. The NUL
  // bytes in the key keep the parts apart: "ab", "", "" and "a", "b", "" give different keys.
  std::uint32_t Forms(const std::array<std::string, 3>& forms) {
    std::string key = forms[0] + '\0' + forms[1] + '\0' + forms[2];
    auto it = forms_.find(key);
    if (it != forms_.end()) return it->second;
    std::uint32_t at = img_.Reserve(cf::kFormStringsSize);
    // Each form has a slot of 25 bytes, at 0, 25 and 50. Check allows at most 24 bytes, so at
    // least one reserved zero remains as the terminator.
    for (int i = 0; i < 3; ++i) std::memcpy(img_.At(at + 25 * i), forms[i].data(), forms[i].size());
    forms_.emplace(std::move(key), at);
    return at;
  }

  void Layout() {
    const auto& entries = src_.entries;
    // The header must come first, as it lives at offset 0. This also means no record can have
    // offset 0, which leaves 0 free to mean "none" in links and tables.
    img_.Reserve(cf::kHeaderSize);

    // Texts first, shared where equal.
    for (const auto& e : entries) {
      Text(e.headword);
      for (const auto& r : e.records)
        for (const auto& p : r.paraphrases) {
          Text(p.text);
          if (p.second_text) Text(*p.second_text);
        }
    }
    for (const auto& list : src_.idioms)
      for (const auto& item : list) Text(item.text);
    std::vector<std::string> gram = src_.gram_form_words;
    for (auto& g : gram) Text(g);

    // Texts end at any byte, so the records that follow need a fresh 4-byte boundary.
    img_.Align4();
    // Fixed-size records get their places before anything points at them.
    std::vector<std::uint32_t> entry_at(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entry_at[i] = img_.Reserve(cf::kEntryRecordSize);
    std::vector<std::vector<std::uint32_t>> fp_at(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
      for (std::size_t j = 0; j < entries[i].records.size(); ++j)
        fp_at[i].push_back(img_.Reserve(cf::kFinePosRecordSize));
    std::vector<std::vector<std::vector<std::uint32_t>>> para_at(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      para_at[i].resize(entries[i].records.size());
      for (std::size_t j = 0; j < entries[i].records.size(); ++j)
        for (std::size_t k = 0; k < entries[i].records[j].paraphrases.size(); ++k)
          para_at[i][j].push_back(img_.Reserve(cf::kParaphraseRecordSize));
    }

    // Conjugated-form chains: base first, then its CF records in source order.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::uint32_t>> chains;
    for (std::size_t i = 0; i < entries.size(); ++i)
      for (std::size_t j = 0; j < entries[i].records.size(); ++j)
        if (const auto& b = entries[i].records[j].base) chains[{b->entry, b->record}].push_back(fp_at[i][j]);
    // Maps a record's offset to that of its successor. For base B with conjugated records C1 and
    // C2 it holds B to C1 and C1 to C2; C2 has no key and so ends the chain.
    std::map<std::uint32_t, std::uint32_t> next_of;
    for (const auto& [base, cfs] : chains) {
      std::uint32_t prev = fp_at[base.first][base.second];
      for (std::uint32_t c : cfs) {
        next_of[prev] = c;
        prev = c;
      }
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& e = entries[i];
      // The previous entry's records may have appended form strings or code pairs of odd length,
      // so the boundary has to be restored before each array.
      img_.Align4();
      std::uint32_t array = img_.size();
      for (std::uint32_t at : fp_at[i]) img_.AppendU32(at);
      std::uint32_t n = static_cast<std::uint32_t>(e.records.size());
      std::uint32_t w0 = Text(e.headword);
      std::uint32_t low = n;
      // The count field beside the array offset is too narrow for the largest entries. For those a
      // bit in the headword word stands for a fixed amount, and only the remainder goes into the
      // field.
      if (n > cf::kEntryCountMask) {
        w0 |= cf::kEntryExtraCountBit;
        low = n - cf::kEntryExtraCount;
      }
      img_.PutU32(entry_at[i], w0);
      img_.PutU32(entry_at[i] + 4, array | low << cf::kEntryCountShift);

      for (std::size_t j = 0; j < e.records.size(); ++j)
        WriteFinePos(e, j, entry_at[i], fp_at[i][j], para_at[i][j], next_of, fp_at);
    }

    img_.Align4();
    std::uint32_t entry_table = img_.size();
    for (std::uint32_t at : entry_at) img_.AppendU32(at);
    // The terminator is not part of the count stored in the header.
    img_.AppendU32(0);

    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts entry numbers, not entries, so storage order is untouched. The sort must be stable to
    // keep equal headwords in storage order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return order_(entries[a].headword.c_str(), entries[b].headword.c_str()) < 0;
    });
    std::uint32_t headword_table = img_.size();
    // The two index tables run in parallel: position k in both belongs to the same entry. Both
    // must be built from the same `order`.
    for (std::size_t i : order) img_.AppendU32(Text(entries[i].headword));
    std::uint32_t index_entry_table = img_.size();
    for (std::size_t i : order) img_.AppendU32(entry_at[i]);

    std::uint32_t idiom_table = 0;
    bool any_idiom = src_.has_idioms;
    for (const auto& list : src_.idioms) any_idiom = any_idiom || !list.empty();
    // Without idioms the table offset stays 0, unless the source asks for an empty table.
    if (any_idiom) {
      std::array<std::uint32_t, 8> items_at{};
      for (unsigned l = 0; l < 8; ++l) {
        items_at[l] = img_.size();
        for (const auto& item : src_.idioms[l]) {
          img_.AppendU32(Text(item.text));
          img_.AppendU32(item.value);
        }
      }
      // The directory follows the items because it needs their offsets. It always has eight pairs
      // of offset and count; an empty list has count 0.
      idiom_table = img_.size();
      for (unsigned l = 0; l < 8; ++l) {
        img_.AppendU32(items_at[l]);
        img_.AppendU32(static_cast<std::uint32_t>(src_.idioms[l].size()));
      }
    }

    std::sort(gram.begin(), gram.end(),
              [&](const std::string& a, const std::string& b) { return order_(a.c_str(), b.c_str()) < 0; });
    // Words that compare equal under the headword order become one, even if their bytes differ.
    // The sort before it puts them side by side, which std::unique needs.
    gram.erase(std::unique(gram.begin(), gram.end(),
                           [&](const std::string& a, const std::string& b) {
                             return order_(a.c_str(), b.c_str()) == 0;
                           }),
               gram.end());
    std::uint32_t gram_table = img_.size();
    for (const auto& g : gram) img_.AppendU32(Text(g));

    // The header is filled last, when all table offsets are known. Nothing below grows the image,
    // so `h` stays valid.
    std::uint8_t* h = img_.At(0);
    std::memcpy(h, cf::kMagicText, sizeof cf::kMagicText - 1);
    img_.PutU32(cf::header::kFormatStamp, cf::kFormatStamp);
    img_.PutU16(cf::header::kKindCode, static_cast<std::uint16_t>(src_.kind_code));
    img_.PutU32(cf::header::kEntryTable, entry_table);
    img_.PutU32(cf::header::kEntryTableCount, static_cast<std::uint32_t>(entries.size()));
    img_.PutU32(cf::header::kIndexEntryTable, index_entry_table);
    img_.PutU32(cf::header::kIndexCount, static_cast<std::uint32_t>(entries.size()));
    img_.PutU32(cf::header::kIdiomTable, idiom_table);
    img_.PutU32(cf::header::kIndexHeadwordTable, headword_table);
    img_.PutU32(cf::header::kGramFormTable, gram_table);
    img_.PutU32(cf::header::kGramFormCount, static_cast<std::uint32_t>(gram.size()));
    img_.PutU32(cf::header::kStamp, src_.stamp[0]);
    // Only the low 26 bits of the second stamp word are stored.
    img_.PutU32(cf::header::kStamp + 4, src_.stamp[1] & 0x03FFFFFFu);
  }

  // Fills one reserved record of seven words and appends what it points at. Words 4 to 6 depend on
  // the kind: a conjugated form stores its base and perhaps its successor, any other record its
  // paraphrase array, then optional code pairs and successor.
  void WriteFinePos(const EntrySource& e, std::size_t j, std::uint32_t entry_at, std::uint32_t at,
                    const std::vector<std::uint32_t>& paras,
                    const std::map<std::uint32_t, std::uint32_t>& next_of,
                    const std::vector<std::vector<std::uint32_t>>& fp_at) {
    namespace fp = cf::finepos;
    const FinePosSource& r = e.records[j];
    std::uint32_t w[7] = {};
    w[0] = entry_at | std::uint32_t(r.fine_class) << fp::kClassShift | (r.flag_a ? fp::kFlagA : 0) |
           (r.flag_b ? fp::kFlagB : 0) | (r.hidden ? fp::kHidden : 0) | (r.preferred ? fp::kPreferred : 0);
    // The casts through 16 bits stop a negative value from spreading its sign into the other half:
    // -1 and 2 give 0x0002FFFF.
    w[1] = std::uint16_t(r.pvalue[0]) | std::uint32_t(std::uint16_t(r.pvalue[1])) << 16;
    w[2] = Forms(r.forms) | (r.cannot_begin_sent ? fp::kCannotBeginSent : 0) |
           (r.cannot_end_sent ? fp::kCannotEndSent : 0);
    w[3] = std::uint32_t(r.pos_code) & fp::kPosCodeMask;
    auto next = next_of.find(at);
    std::uint32_t next_at = next == next_of.end() ? 0 : next->second;
    if (r.base) {
      w[2] |= fp::kIsCF;
      // Check has already resolved this reference, so both indexes are in range.
      w[4] = fp_at[r.base->entry][r.base->record];
      if (next_at != 0) {
        w[2] |= fp::kHasNext;
        w[5] = next_at;
      }
    } else {
      w[3] |= std::uint32_t(r.paraphrases.size()) << fp::kParaCountShift;
      // The call to Forms above may have appended a block and left the end unaligned.
      img_.Align4();
      w[4] = img_.size();
      for (std::uint32_t p : paras) img_.AppendU32(p);
      // Optional words are packed without gaps: the successor goes into word 5, or into word 6
      // when code pairs occupy word 5. The flags in word 2 tell which case applies.
      int link = 5;
      if (!r.code_pairs.empty()) {
        w[2] |= fp::kHasCodePairs;
        std::uint8_t count = static_cast<std::uint8_t>(r.code_pairs.size());
        // A count byte is followed directly by unpadded 6-byte items, so two pairs take 13 bytes.
        // The count fits a byte because Check allows at most 255 pairs.
        w[5] = img_.Append(&count, 1);
        for (const auto& c : r.code_pairs) {
          std::uint8_t item[6];
          cf::WriteU32LE(item, c.domain);
          cf::WriteU16LE(item + 4, c.value);
          img_.Append(item, 6);
        }
        link = 6;
      }
      if (next_at != 0) {
        w[2] |= fp::kHasNext;
        w[link] = next_at;
      }
      // Shared by the paraphrases of this record only; each record starts with an empty set.
      std::set<std::uint32_t> used;
      for (std::size_t k = 0; k < r.paraphrases.size(); ++k)
        WriteParaphrase(e, r, r.paraphrases[k], paras[k], at, used);
    }
    for (int i = 0; i < 7; ++i) img_.PutU32(at + 4 * i, w[i]);
  }

  void WriteParaphrase(const EntrySource& e, const FinePosSource& r, const ParaphraseSource& p,
                       std::uint32_t at, std::uint32_t owner, std::set<std::uint32_t>& used) {
    namespace pp = cf::paraphrase;
    std::uint32_t w[7] = {};
    if (p.value_given) {
      w[0] = p.value;
    } else {
      std::uint32_t salt = 0;
      // Tries salts 0, 1, 2 and so on until the value differs from those of the earlier
      // paraphrases in this record. The result can thus depend on paraphrase order when hashes
      // collide.
      do w[0] = StableParaphraseValue(e.headword, r.pos_code, p.text, salt++);
      while (used.count(w[0]) != 0);
    }
    used.insert(w[0]);
    w[1] = owner;
    w[2] = Text(p.text);
    w[3] = p.rank | std::uint32_t(p.inflection_code) << pp::kInflectionShift |
           std::uint32_t(p.variant) << pp::kVariantShift | (p.preferred ? pp::kPreferred : 0);
    // Extensions fill words 4 to 6 in the fixed order slots, second text, value pair, skipping
    // absent ones. With only a second text and a value pair, they land in words 4 and 5.
    int ext = 4;
    if (p.slots) {
      w[2] |= pp::kHasSlots;
      // Identical frames are stored once: a file of many nouns has a few dozen distinct ones.
      auto [it, fresh] = slots_.emplace(*p.slots, 0);
      if (fresh) {
        img_.Align4();
        it->second = img_.Append(p.slots->data(), p.slots->size());
      }
      w[ext++] = it->second;
    }
    if (p.second_text) {
      w[2] |= pp::kHasSecondText;
      w[ext++] = Text(*p.second_text);
    }
    if (p.value_pair) {
      w[2] |= pp::kHasValuePair;
      auto [it, fresh] = value_pairs_.emplace(*p.value_pair, 0);
      // The 0 inserted above is a placeholder, replaced here on first use; later equal pairs reuse
      // the offset. The two words must be appended back to back, since only the first one's offset
      // is kept.
      if (fresh) {
        img_.Align4();
        it->second = img_.AppendU32((*p.value_pair)[0]);
        img_.AppendU32((*p.value_pair)[1]);
      }
      w[ext] = it->second;
    }
    for (int i = 0; i < 7; ++i) img_.PutU32(at + 4 * i, w[i]);
  }

  // Held by reference, so the source must outlive the Writer.
  const LexiconSource& src_;
  HeadwordOrder order_;
  Image img_;
  std::map<std::string, std::uint32_t> texts_;
  std::map<std::string, std::uint32_t> forms_;
  std::map<SemanticSlotBytes, std::uint32_t> slots_;
  std::map<std::array<std::uint32_t, 2>, std::uint32_t> value_pairs_;
  std::vector<Diagnostic> errors_;
};

}  // namespace

// Any change to the hashing, the byte order or the separator changes the derived values and cuts
// them off from statistics already learned. Numbers are fed low byte first by shifting, so the
// host's byte order does not matter.
std::uint32_t StableParaphraseValue(const std::string& headword, std::int32_t pos_code,
                                    const std::string& text, std::uint32_t salt) {
  // FNV-1a over the three parts with separators; the salt goes first so that a rehash moves
  // the value entirely.
  std::uint32_t h = 2166136261u;
  auto mix = [&h](std::uint8_t b) {
    h ^= b;
    h *= 16777619u;
  };
  for (int i = 0; i < 4; ++i) mix(std::uint8_t(salt >> (8 * i)));
  for (char c : headword) mix(std::uint8_t(c));
  // Marks the end of the headword, which Check keeps free of NUL bytes. The POS code has a fixed
  // four bytes, so the text needs no separator of its own.
  mix(0);
  for (int i = 0; i < 4; ++i) mix(std::uint8_t(std::uint32_t(pos_code) >> (8 * i)));
  for (char c : text) mix(std::uint8_t(c));
  return h;
}

WriteResult WriteCompiledDictionary(const LexiconSource& source, HeadwordOrder order) {
  return Writer(source, order).Run();
}

}  // namespace dictc
