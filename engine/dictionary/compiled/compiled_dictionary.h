// Compiled system and technical dictionaries (format 4.0), opened on a file descriptor, mapped
// read-only as a whole and read in place.
//
// Entries, fine POS records and paraphrases are positions in the mapping: the position of a
// FinePOS_EX or Paraphrase_EX is the file offset of its 28-byte record. Every offset and count
// taken from the file is checked against the mapping; a file that points outside itself raises
// CorruptDictionary when the bad value is reached, never reads outside the mapping. Every change
// raises NotSupportedOnReadOnlyDictionary.
//
// The rep keeps a search cache (the last key and the index place found for it) so that keys that
// lengthen one another start where the last lookup ended: two threads must never look up in one
// compiled dictionary at the same time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/compiled/compiled_image.h"
#include "engine/dictionary/model/dictionary.h"

namespace ej {

// A compiled dictionary whose header or content cannot be used. Carries no file name and the
// error number 0.
class CorruptDictionary : public FileException {
 public:
  CorruptDictionary() : FileException(nullptr, 0) {}
};

// Opens the dictionary on an open descriptor. On success the rep owns the descriptor and closes
// it when it is destroyed; on failure (CorruptDictionary, or the FileException of a mapping
// that fails) the descriptor stays open and is the caller's to close.
Dictionary_EX OpenCompiledDictionary(int descriptor);

class Dictionary40Compiled_AlmightyIdiomInterface;
class Dictionary40Compiled_GrammaticalFormInterface;

class DictionaryRep_EX_40Compiled final : public DictionaryRep_EX {
 public:
  // Raises CorruptDictionary; takes the descriptor only on success.
  explicit DictionaryRep_EX_40Compiled(int descriptor);
  ~DictionaryRep_EX_40Compiled() override;
  DictionaryRep_EX_40Compiled(const DictionaryRep_EX_40Compiled&) = delete;
  DictionaryRep_EX_40Compiled& operator=(const DictionaryRep_EX_40Compiled&) = delete;

  void SetKindCode(DictionaryKindCode code) override;
  DictionaryStamp Stamp() const override;
  void SetStamp(const DictionaryStamp& stamp) override;
  // Keys of 1,024 bytes or more find nothing and call no callback.
  ForwardIterator<Entry_EX> Lookup(const char* key, std::size_t length,
                                   MaybeAnyLongerCallback* callback) override;
  ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) override;
  DictionaryInterface_* GetInterface(const std::string& name) override;
  bool IsWritable() const override { return false; }
  BidirectionalIterator<Entry_EX> Begin() override;
  BidirectionalIterator<Entry_EX> End() override;
  BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
  Entry_EX AddEntry(const std::string& headword) override;
  void RemoveEntry(const Entry_EX& entry) override;

  // Attaches a learning statistics stream (the rep owns it from then on), replacing any
  // attached before; a null stream leaves none. Defined by the learning module (dict_learning).
  void AttachStatisticsFile(std::FILE* stream);

  // The learning service and the facility through which its file lock is handed out; the
  // locking facility belongs to the learning service. Null clears both.
  void SetLearningService(std::unique_ptr<DictionaryLearningInterface_EX> learning,
                          DictionaryInterface_* locking);

  const compiled::CompiledImage& Image() const { return image_; }
  const compiled::CompiledHeader& Header() const { return header_; }
  // The text at index place i of the headword table.
  const char* IndexHeadword(std::uint32_t i) const;
  // A new entry rep for the entry record at offset (not counted yet).
  EntryRep_EX* MakeEntryRep(std::uint32_t entry_offset);

  // The search cache and the number of kept lookups, for tests of the lookup path.
  const std::string& CachedKey() const { return cache_key_; }
  std::uint32_t CachedPlace() const { return cache_place_; }
  std::size_t KeptLookupCount() const { return kept_.size(); }

 private:
  // The start place of a lookup, or false when the cached forward scan ran off the end.
  bool StartPlace(const std::string& key, std::uint32_t& place) const;

  // What a lookup of one key found. The image never changes, so a key looked up again (the
  // sentence lookup asks for the same words and their rewritings over and over) is answered
  // from here without searching the index.
  struct KeptLookup {
    std::vector<std::uint32_t> entries;  // entry record offsets, in index order
    bool longer = false;                 // whether the callback is told that longer keys may exist
    bool ranOffEnd = false;              // the forward scan ran off the end: the search cache stays
    std::uint32_t place = 0;
  };
  // Both bounds hold: a key may run to a kilobyte, so the count alone would let a text of long
  // unknown words keep some seventy megabytes.
  static constexpr std::size_t kMaxKeptLookups = 1 << 16;
  static constexpr std::size_t kMaxKeptBytes = 16 << 20;

  int descriptor_ = -1;
  void* view_ = nullptr;
  std::size_t view_size_ = 0;
  compiled::CompiledImage image_;
  compiled::CompiledHeader header_;
  std::string cache_key_;
  std::uint32_t cache_place_ = 0;
  std::unordered_map<std::string, KeptLookup> kept_;
  std::size_t keptBytes_ = 0;  // the keys, entry offsets and a node's upkeep of each kept lookup
  std::unique_ptr<DictionaryLearningInterface_EX> learning_;
  DictionaryInterface_* learning_lock_ = nullptr;
  std::unique_ptr<Dictionary40Compiled_AlmightyIdiomInterface> idioms_;
  std::unique_ptr<Dictionary40Compiled_GrammaticalFormInterface> gram_forms_;
  std::array<std::unique_ptr<DictionaryInterface_>, 5> lookups_;
};

}  // namespace ej
