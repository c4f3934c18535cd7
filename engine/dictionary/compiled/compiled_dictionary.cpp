/*
 * Serves a read-only dictionary straight from a memory-mapped file. The constructor checks the
 * header and maps the file; entry objects are then made on demand as offsets into the mapping.
 * Both kinds of lookup go through StartPlace, which finds a position in a sorted headword table,
 * and a parallel table gives the entry offset for the same index. The last key and its place are
 * kept to speed up the next, longer key, and Lookup also remembers whole results. Optional
 * services are handed out by name through GetInterface.
 */
#include "engine/dictionary/compiled/compiled_dictionary.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <list>

#include "compiled_iterators.h"
#include "engine/dictionary/compiled/compiled_services.h"
#include "engine/dictionary/facilities/lookup_facilities.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/model_exceptions.h"

namespace ej {

namespace cf = compiled;

namespace {

// A longer key finds nothing rather than raising: 1023 bytes are looked up, 1024 give an empty
// result.
constexpr std::size_t kMaxRepKeyLength = 1023;

// Reads exactly n bytes at the descriptor's position; false when fewer come.
bool ReadExactly(int fd, void* buffer, std::size_t n) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (n > 0) {
    ssize_t got = ::read(fd, p, n);
    // A signal interrupted the call before any byte came, so the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the file; errors and a short file look the same to the caller.
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

namespace compiled {
void RaiseCorrupt() { throw CorruptDictionary(); }
}  // namespace compiled

// On success the dictionary owns the descriptor and closes it in its destructor. If the
// constructor throws, the descriptor is still open and still belongs to the caller.
Dictionary_EX OpenCompiledDictionary(int descriptor) {
  return Dictionary_EX(new DictionaryRep_EX_40Compiled(descriptor));
}

DictionaryRep_EX_40Compiled::DictionaryRep_EX_40Compiled(int descriptor) {
  // The caller may have left the position anywhere, and the header is read from the current
  // position.
  if (::lseek(descriptor, 0, SEEK_SET) != 0) throw CorruptDictionary();
  std::uint8_t head[cf::kHeaderSize];
  if (!ReadExactly(descriptor, head, sizeof head)) throw CorruptDictionary();
  // The magic is checked before anything is mapped.
  cf::CompiledImage(head, sizeof head).CheckMagic();

  off_t size = ::lseek(descriptor, 0, SEEK_END);
  // Also catches a failed lseek, whose -1 is below the header size, before the value is cast to an
  // unsigned length.
  if (size < static_cast<off_t>(cf::kHeaderSize)) throw CorruptDictionary();
  void* view = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, descriptor, 0);
  // A failed mapping is reported with its errno as a file error, not as a corrupt dictionary.
  if (view == MAP_FAILED) RaiseFileErrorFor(nullptr, errno);
  cf::CompiledImage image(static_cast<const std::uint8_t*>(view), static_cast<std::size_t>(size));
  try {
    // The destructor does not run for an object whose constructor throws, so the view has to be
    // unmapped here.
    header_ = image.ReadHeader();
  } catch (...) {
    ::munmap(view, static_cast<std::size_t>(size));
    throw;
  }
  // Members take over the descriptor and the view only now that the header has been read.
  descriptor_ = descriptor;
  view_ = view;
  view_size_ = static_cast<std::size_t>(size);
  image_ = image;
  kindCode_ = header_.kind_code;
  cache_place_ = 0;  // the first element of the headword table
}

// The services are destroyed first, since they were given a pointer to this object and may use the
// mapping; only then are the view and the descriptor released.
DictionaryRep_EX_40Compiled::~DictionaryRep_EX_40Compiled() {
  learning_.reset();
  idioms_.reset();
  gram_forms_.reset();
  for (auto& l : lookups_) l.reset();
  if (view_ != nullptr) ::munmap(view_, view_size_);
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Refuses, as SetStamp, AddEntry and RemoveEntry do, with an exception that carries a handle to
// this dictionary.
void DictionaryRep_EX_40Compiled::SetKindCode(DictionaryKindCode) {
  throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
}

DictionaryStamp DictionaryRep_EX_40Compiled::Stamp() const {
  return DictionaryStamp{header_.stamp[0], header_.stamp[1]};
}

void DictionaryRep_EX_40Compiled::SetStamp(const DictionaryStamp&) {
  throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
}

Entry_EX DictionaryRep_EX_40Compiled::AddEntry(const std::string&) {
  throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
}

void DictionaryRep_EX_40Compiled::RemoveEntry(const Entry_EX&) {
  throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
}

// Goes through two steps: word i of the table, cut down to its offset bits by kOffsetMask, leads
// to the text. The index must be below index_count.
const char* DictionaryRep_EX_40Compiled::IndexHeadword(std::uint32_t i) const {
  return image_.TextStart(image_.TableWord(header_.index_headword_table, i) & cf::kOffsetMask);
}

// Returns a new object on each call, even for the same offset; the callers here wrap it in an
// Entry_EX at once.
EntryRep_EX* DictionaryRep_EX_40Compiled::MakeEntryRep(std::uint32_t entry_offset) {
  // The entry record must lie in the mapping before anything reads it.
  image_.Bytes(entry_offset, cf::kEntryRecordSize);
  return new EntryRep_EX_40Compiled(this, entry_offset);
}

// Finds where headwords matching the key over its length would begin. A place alone is no match:
// callers must compare the headword there. False comes only from the forward scan, when it passes
// the last headword, and then place equals index_count; the binary search returns true even if it
// ends at index_count.
bool DictionaryRep_EX_40Compiled::StartPlace(const std::string& key, std::uint32_t& place) const {
  const std::uint32_t count = header_.index_count;
  const std::size_t n = key.size();
  const char* k = key.c_str();
  const std::string& cached = cache_key_;
  // Useful for a key that grows word by word. A cached key under 4 bytes is not used, as it could
  // leave a long stretch to step through one headword at a time.
  if (cached.size() >= 4 &&
      HeadwordCompareRange(cached.data(), cached.data() + cached.size(), k, k + n) <= 0 &&
      HeadwordCompareN(cached.c_str(), k, cached.size()) == 0) {
    // The key lengthens the cached key: scan forward from the cached place.
    std::uint32_t i = cache_place_;
    const std::uint32_t start = i;
    for (; i < count; ++i) {
      int c = HeadwordCompareN(k, IndexHeadword(i), n);
      if (c > 0) continue;
      // The scan went past the key without a match, so it steps back to the last headword below
      // it. With walk, walks, wall at 0 to 2, cached "walk" at 0 and key "walkz", the scan stops
      // at 2 and gives 1. That is no match, but still a valid start for a longer key.
      if (c < 0 && i != start) --i;
      break;
    }
    place = i;
    return i < count;
  }
  // The first place whose headword is not below the key over its length.
  std::uint32_t low = 0, high = count;
  // Headwords before low are below the key, and those from high on are not. With wake, walk, wall
  // and key "wal", mid 1 compares equal and sets high to 1, then mid 0 is below and sets low to 1:
  // the place is 1.
  while (low < high) {
    std::uint32_t mid = low + (high - low) / 2;
    if (HeadwordCompareN(IndexHeadword(mid), k, n) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  place = low;
  return true;
}

// Gives the entries whose headword equals the key. The result is worked out once per key and kept,
// so a repeated key skips the search. The callback, if given, is told when longer headwords may
// exist, even if the key itself has no entry.
ForwardIterator<Entry_EX> DictionaryRep_EX_40Compiled::Lookup(const char* key, std::size_t length,
                                                              MaybeAnyLongerCallback* callback) {
  if (length > kMaxRepKeyLength) return EmptyEntryIterator();
  std::string k(key, length);
  auto it = kept_.find(k);
  if (it == kept_.end()) {
    // At either limit the whole store is emptied instead of dropping single results. The test
    // comes before the insertion, so one large result can still carry the total over the byte
    // limit.
    if (kept_.size() >= kMaxKeptLookups || keptBytes_ >= kMaxKeptBytes) {
      kept_.clear();
      keptBytes_ = 0;
    }
    KeptLookup lookup;
    std::uint32_t place = 0;
    lookup.ranOffEnd = !StartPlace(k, place);
    lookup.place = place;
    const std::uint32_t count = header_.index_count;
    if (!lookup.ranOffEnd && place < count) {
      // Equal headwords stand next to each other, so a word with several entries is collected
      // until the first headword that differs.
      for (std::uint32_t i = place; i < count && HeadwordCompare(IndexHeadword(i), k.c_str()) == 0; ++i)
        lookup.entries.push_back(image_.TableWord(header_.index_entry_table, i));
      // An exact match counts as "maybe longer" without a look at the next headword. Without one,
      // the headword at place must start with the key: "wal" is not a word, but "walk" there makes
      // this true.
      lookup.longer =
          !lookup.entries.empty() || HeadwordCompareN(k.c_str(), IndexHeadword(place), length) == 0;
    }
    keptBytes_ += k.size() + sizeof(std::uint32_t) * lookup.entries.size() + sizeof(KeptLookup) + 64;
    it = kept_.emplace(k, std::move(lookup)).first;
  }
  const KeptLookup& lookup = it->second;
  // Returns before the cached key changes, so the previous key and place stay in use.
  if (lookup.ranOffEnd) return EmptyEntryIterator();
  // The key may be moved away only here, after the store has taken its own copy.
  cache_key_ = std::move(k);
  cache_place_ = lookup.place;
  if (callback != nullptr && lookup.longer) callback->MaybeAnyLonger();
  if (lookup.entries.empty()) return EmptyEntryIterator();
  if (lookup.entries.size() == 1)
    return MakeSingleElementIterator<Entry_EX>(Entry_EX(MakeEntryRep(lookup.entries[0])));
  // Only offsets are remembered, so the entry objects are built afresh for each call.
  std::list<Entry_EX> found;
  for (std::uint32_t offset : lookup.entries) found.emplace_back(MakeEntryRep(offset));
  return MakeVectorIterator<Entry_EX>(std::move(found));
}

ForwardIterator<Entry_EX> DictionaryRep_EX_40Compiled::LookupPrefix(const std::string& key) {
  if (key.size() > kMaxRepKeyLength) return EmptyEntryIterator();
  std::uint32_t place = 0;
  // The result can be ignored: a false return sets place to index_count, which the test below
  // turns into an empty iterator.
  StartPlace(key, place);
  cache_key_ = key;
  cache_place_ = place;
  if (place >= header_.index_count) return EmptyEntryIterator();
  return ForwardIterator<Entry_EX>(new LookupByPrefixOnDemandIteratorRep_EX_40Compiled(this, key, place));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_40Compiled::Begin() {
  return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_40Compiled(this, header_.entry_table));
}

// Table words are 4 bytes, so this is the offset just past the last one: with 3 entries,
// entry_table + 12.
BidirectionalIterator<Entry_EX> DictionaryRep_EX_40Compiled::End() {
  return BidirectionalIterator<Entry_EX>(
      new EntryIteratorRep_Entry_EX_40Compiled(this, header_.entry_table + 4 * header_.entry_table_count));
}

// Walks the entry table from the start, so the cost grows with the dictionary. An entry that is
// not found, or one without a rep, gives the end iterator.
BidirectionalIterator<Entry_EX> DictionaryRep_EX_40Compiled::Find(const Entry_EX& entry) {
  BidirectionalIterator<Entry_EX> it = Begin();
  if (entry.Rep() == nullptr) return End();
  for (; !it.AtEnd(); it.Advance())
    if (entry.Rep()->IsSameEntry(*it.Current().Rep())) return it;
  return it;
}

// The learning service is owned, while `locking` is only borrowed and must stay valid while it is
// set. It is cleared before the old service goes and stored only along with a new one.
void DictionaryRep_EX_40Compiled::SetLearningService(std::unique_ptr<DictionaryLearningInterface_EX> learning,
                                                     DictionaryInterface_* locking) {
  learning_lock_ = nullptr;
  learning_ = std::move(learning);
  if (learning_) learning_lock_ = locking;
}

// The pointers returned stay owned by the dictionary or by whoever set the locking interface. The
// built-in services are created at the first request and reused; an unknown name or a learning
// service that was not set gives null.
DictionaryInterface_* DictionaryRep_EX_40Compiled::GetInterface(const std::string& name) {
  if (name == kLearningInterfaceName) return learning_.get();
  if (name == kLearningFileLockingInterfaceName) return learning_lock_;
  if (name == kAlmightyIdiomInterfaceName) {
    // Offset 0 marks a dictionary without an idiom table, so no service is made for it.
    if (header_.idiom_table == 0) return nullptr;
    if (!idioms_) idioms_ = std::make_unique<Dictionary40Compiled_AlmightyIdiomInterface>(this);
    return idioms_.get();
  }
  if (name == kGrammaticalFormWordsInterfaceName) {
    if (!gram_forms_) gram_forms_ = std::make_unique<Dictionary40Compiled_GrammaticalFormInterface>(this);
    return gram_forms_.get();
  }
  // Creates the service of a slot once. Each name needs a slot of its own: with a shared number,
  // the second name would get the service made for the first.
  auto lookup = [&](std::size_t slot, auto make) -> DictionaryInterface_* {
    if (!lookups_[slot]) lookups_[slot] = make();
    return lookups_[slot].get();
  };
  if (name == kLowerCaseWordsInterfaceName)
    return lookup(0, [this] { return std::make_unique<LowerCaseWordsInterface_Lookup>(this); });
  if (name == kCannotBeginSentInterfaceName)
    return lookup(1, [this] { return std::make_unique<CannotBeginSentInterface_Lookup>(this); });
  if (name == kCannotEndSentInterfaceName)
    return lookup(2, [this] { return std::make_unique<CannotEndSentInterface_Lookup>(this); });
  if (name == kCanUseUpPeriodInterfaceName)
    return lookup(3, [this] { return std::make_unique<CanUseUpPeriodInterface_Lookup>(this); });
  if (name == kSingleWordsWithPeriodsInterfaceName)
    return lookup(4, [this] { return std::make_unique<SingleWordsWithPeriodsInterface_Lookup>(this); });
  return nullptr;
}

LookupByPrefixOnDemandIteratorRep_EX_40Compiled::LookupByPrefixOnDemandIteratorRep_EX_40Compiled(
    DictionaryRep_EX_40Compiled* dictionary, std::string key, std::uint32_t place)
    : dictionary_(dictionary), key_(std::move(key)), place_(place), end_(dictionary->Header().index_count) {
  // The place from StartPlace may hold a headword that does not match, so the iterator can be at
  // its end from the beginning.
  EndUnlessPrefix();
}

// The headwords are sorted, so those with the prefix are neighbours and the first mismatch ends
// the whole run.
void LookupByPrefixOnDemandIteratorRep_EX_40Compiled::EndUnlessPrefix() {
  if (place_ != end_ && HeadwordCompareN(key_.c_str(), dictionary_->IndexHeadword(place_), key_.size()) != 0)
    place_ = end_;
}

// Must not be called at the end, where place_ can be one past the last word of the table.
Entry_EX LookupByPrefixOnDemandIteratorRep_EX_40Compiled::Current() const {
  const auto& h = dictionary_->Header();
  return Entry_EX(dictionary_->MakeEntryRep(dictionary_->Image().TableWord(h.index_entry_table, place_)));
}

void LookupByPrefixOnDemandIteratorRep_EX_40Compiled::Advance() {
  // Advancing at the end does nothing, which keeps place_ from running past end_.
  if (place_ == end_) return;
  ++place_;
  EndUnlessPrefix();
}

}  // namespace ej
