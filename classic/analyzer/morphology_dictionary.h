// The analyzer's system dictionary of Japanese words with its grammatical tables, loaded from
// "moa_ind.dat" and "moadict.dat" of the dictionary directory. Only the index keys, the tables
// and the connection matrix are held in memory; headword entries, special records, lexical texts
// and property records are read from the open file when a word is found.
//
// Every count, size and offset of the files is checked against the file before it is used: a
// damaged file is refused with a message, and a damaged record read later is refused alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "classic/analyzer/morphology_format.h"
#include "classic/analyzer/word_record.h"

namespace classic {

struct ConjugationEnding {
  std::int8_t form = 0;    // 0 or less ends the endings of a type
  std::uint16_t text = 0;  // offset in the ending texts
  std::uint16_t right = 0;
  std::uint16_t leftSub = 0;
  std::uint16_t rightSub = 0;
};

class MorphologyDictionary {
 public:
  /// Loads the two files of `directory` (which ends with a separator, or is empty). Null with
  /// `error` set when a file is missing or damaged.
  static std::unique_ptr<MorphologyDictionary> Open(const std::string& directory, std::string* error);
  ~MorphologyDictionary();
  MorphologyDictionary(const MorphologyDictionary&) = delete;
  MorphologyDictionary& operator=(const MorphologyDictionary&) = delete;

  const morphology::Header& Header() const { return header_; }
  std::uint32_t Slots() const { return static_cast<std::uint32_t>(keySpans_.size()); }
  std::string_view Key(std::uint32_t slot) const {
    if (slot == 0 || slot >= keySpans_.size()) return {};
    const KeySpan span = keySpans_[slot];
    return std::string_view(keys_.data() + span.offset, span.length);
  }

  /// Bisection over slots [low, high) for `key`: true with the first and last slot of equal keys.
  bool FindKey(std::string_view key, std::uint32_t low, std::uint32_t high, std::uint32_t* first,
               std::uint32_t* last) const;
  bool FindKey(std::string_view key, std::uint32_t* first, std::uint32_t* last) const {
    return FindKey(key, 1, Slots(), first, last);
  }
  /// The slots [first, end) within [low, high) whose keys begin with `prefix`; false when none.
  /// The key equal to the prefix, if there is one, comes first. `known`: the number of leading
  /// bytes of the prefix that every key of [low, high) is known to begin with.
  bool PrefixRange(std::string_view prefix, std::uint32_t low, std::uint32_t high, std::uint32_t* first,
                   std::uint32_t* end, std::size_t known = 0) const;

  /// Appends the word records of slots first..last (one per slot) to `area`, while its limits
  /// allow; false when a limit stopped it or a record was damaged.
  bool PickWords(std::uint32_t first, std::uint32_t last, WordArea& area, std::size_t* firstRecord,
                 std::size_t* lastRecord) const;
  /// The system words of `key`: PickWords over the slots of the key.
  bool PickSystemWords(std::string_view key, WordArea& area, std::size_t* firstRecord,
                       std::size_t* lastRecord) const;
  /// Loads a system word's property record into the area on its first use. False (the word
  /// keeps no properties) when the record does not fit or is damaged.
  bool LoadProperties(WordRecord& word, WordArea& area) const;
  /// A system word's property list as LoadProperties would store it, read without storing it
  /// (for writing the word out, which must not depend on the room left in the area). False for
  /// a word without one, or a damaged record.
  bool ReadProperties(const WordRecord& word, std::string* list) const;
  /// Calls `visit(index, value)` for each property ReadProperties would keep, reading the record
  /// in place when the file is mapped (else into `room`). False as ReadProperties.
  template <typename Visit>
  bool VisitProperties(const WordRecord& word, std::string* room, Visit visit) const {
    std::string_view list;
    if (!PropertyRecord(word, room, &list)) return false;
    // Only whole properties whose names exist, up to the first that is not.
    for (std::size_t i = 0; i < list.size() && static_cast<unsigned char>(list[i]) != 0xFF;) {
      const auto index = static_cast<unsigned char>(list[i]);
      const std::size_t end = list.find('\0', i + 1);
      if (end == std::string_view::npos || index == 0 || index >= propertyNames_.size()) break;
      visit(static_cast<int>(index), list.substr(i + 1, end - i - 1));
      i = end + 1;
    }
    return true;
  }

  // Name tables; index 0 is never searched. Searches give -1 for an unknown name.
  int CategoryIndex(std::string_view name) const { return Find(categoryIndex_, name); }
  int RightIndex(std::string_view name) const;
  /// Conjugation types and forms: an unknown name is appended while the table, sized by the
  /// header, has room; -1 for a name of more than 20 bytes or a full table.
  int TypeIndex(std::string_view name);
  int FormIndex(std::string_view name);
  int FindType(std::string_view name) const { return Find(typeIndex_, name); }
  /// The special conjugation types of verbs, adjectives and adjectival nouns, in that order
  /// (-1 for one the tables lack).
  void FindSpecialTypes(int (&types)[3]) const;
  /// Property names: appended until the table holds 71; -1 for more than 40 bytes.
  int PropertyIndex(std::string_view name);
  int FindProperty(std::string_view name) const { return Search(propertyNames_, name); }

  std::string_view CategoryName(int i) const { return Name(categories_, i); }
  std::string_view RightName(int i) const { return Name(rightNames_, i); }
  std::string_view TypeName(int i) const { return Name(typeNames_, i); }
  std::string_view FormName(int i) const { return Name(formNames_, i); }
  std::string_view PropertyName(int i) const { return Name(propertyNames_, i); }
  int Categories() const { return static_cast<int>(categories_.size()); }

  /// Row = the right number of the left word, column = the left number of the right word.
  std::uint8_t Connection(std::uint16_t right, std::uint16_t left) const {
    if (right >= header_.rightNumbers || left >= header_.leftNumbers) return 0;
    return matrix_[std::size_t{right} * header_.leftNumbers + left];
  }
  const std::vector<ConjugationEnding>& Endings() const { return endings_; }
  /// The first ending of a conjugation type (the types of the table; 0 for none).
  std::uint16_t FirstEnding(int type) const;
  std::string_view EndingText(const ConjugationEnding& ending) const;

  /// The connection sub-lists (i16, each ended by 0), with room for the lists of decoded user and
  /// technical words. ResetSubLists gives that room back at the start of a sentence.
  const std::vector<std::int16_t>& SubLists() const { return subLists_; }
  /// Appends a list (with its 0); the index of its first element, or 0 when the room is used up.
  std::uint16_t AddSubList(const std::vector<std::int16_t>& list);
  void ResetSubLists() { subLists_.resize(loadedSubListElements_); }

 private:
  MorphologyDictionary() = default;
  bool LoadIndex(const std::string& path, std::string* error);
  bool LoadTables(const std::string& path, std::string* error);
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
  /// A system word's property record as it is stored (in place, or read into `room`).
  bool PropertyRecord(const WordRecord& word, std::string* room, std::string_view* list) const;
  /// The file's bytes [offset, offset + size): in place when the file is mapped, else read into
  /// `buffer` (of `size` bytes); null when they lie outside the file or cannot be read.
  const unsigned char* Bytes(std::uint64_t offset, std::size_t size, unsigned char* buffer) const;

  static int Search(const std::vector<std::string>& table, std::string_view name);
  static std::string_view Name(const std::vector<std::string>& table, int i);
  static int Append(std::vector<std::string>& table, std::size_t room, std::string_view name);

  morphology::Header header_;
  // A key's place and length side by side: a bisection step reads one of them.
  struct KeySpan {
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::vector<KeySpan> keySpans_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairRanges_;
  // The slots of the keys beginning with each four bytes that begin a key, in a table hashed on
  // those bytes (an empty entry has end 0): a pick-up's second character is found in one step.
  struct QuadRange {
    std::uint32_t bytes;
    std::uint32_t first;
    std::uint32_t end;
  };
  std::vector<QuadRange> quadRanges_;
  std::uint32_t quadShift_ = 31;
  std::size_t QuadSlot(std::uint32_t bytes) const;
  void AddQuad(const QuadRange& quad);
  /// The range of the prefix's first four bytes; null when no key begins with them.
  const QuadRange* FindQuad(std::string_view prefix) const;
  std::string keys_;
  struct Pattern {
    std::uint8_t category;
    std::uint16_t left;
    std::uint16_t right;
    std::uint8_t type;
  };
  std::vector<Pattern> patterns_;
  std::vector<std::int16_t> subLists_;
  std::size_t loadedSubListElements_ = 0;
  std::vector<ConjugationEnding> endings_;
  std::string endingTexts_;
  std::vector<std::uint8_t> matrix_;
  std::vector<std::string> rightNames_;
  // Right names are many, and categories and types are asked for at every sentence: found by
  // hashing, the first of equal names kept.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
  static void Index(const std::vector<std::string>& table, NameIndex& index);
  static int Find(const NameIndex& index, std::string_view name) {
    const auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
  }
  NameIndex rightIndex_, categoryIndex_, typeIndex_;
  std::vector<std::string> typeNames_;
  std::vector<std::uint16_t> typeFirstEnding_;
  std::size_t typeRoom_ = 0;
  std::vector<std::string> formNames_;
  std::size_t formRoom_ = 0;
  std::vector<std::string> categories_;
  std::vector<std::string> propertyNames_;

  int fd_ = -1;
  void* map_ = nullptr;
  std::uint64_t fileSize_ = 0;
  std::uint64_t entriesAt_ = 0, specialsAt_ = 0, lexicalAt_ = 0, propertiesAt_ = 0;
};

}  // namespace classic
