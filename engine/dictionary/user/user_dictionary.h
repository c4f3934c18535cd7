// A user dictionary file presented to the engine as a dictionary (kind 10000).
//
// An entry is the set of stored records with exactly the same headword; each record gives up to
// two readings chosen from its stored part-of-speech name (user_dict_tables.h), each with exactly
// one paraphrase. Entries are read-only: the file is changed only through the group facility
// ("UDEntryGroupInterface_EX_", user_groups.h). Entries and entry iterators hold a read-lock use
// on the file for their whole life, so a writer in another process cannot lock while any exists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/user/user_dict_file.h"
#include "platform/files/buffered_file.h"

namespace ej {

class UD35EntryGroupInterface_EJ;
class UDStatisticsInterface;
class Dict_UD35_InOrderDictionaryIteratorInterface;

class DictionaryRep_EJ_35UserDict final : public DictionaryRep_EX {
 public:
  /// Opens the dictionary on `fd` (owned from then on); see OpenUserDictionary.
  DictionaryRep_EJ_35UserDict(int fd, bool writable);
  ~DictionaryRep_EJ_35UserDict() override;

  DictionaryStamp Stamp() const override { return {}; }
  void SetStamp(const DictionaryStamp& stamp) override;
  ForwardIterator<Entry_EX> Lookup(const char* key, std::size_t length,
                                   MaybeAnyLongerCallback* callback) override;
  ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) override;
  DictionaryInterface_* GetInterface(const std::string& name) override;
  bool IsWritable() const override { return writable_; }
  BidirectionalIterator<Entry_EX> Begin() override;
  BidirectionalIterator<Entry_EX> End() override;
  BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
  Entry_EX AddEntry(const std::string& headword) override;
  void RemoveEntry(const Entry_EX& entry) override;

  ud_t& File() { return *ud_; }
  /// The entry of a record: every record filed under the same key whose headword equals the
  /// record's byte for byte, in record order.
  Entry_EX BuildEntry(const udrec_t& record);
  Entry_EX BuildEntryOfUnit(std::uint32_t firstUnit);
  /// The group facility, made on first request.
  UD35EntryGroupInterface_EJ& Groups();
  /// Attaches the statistics facility (unless attached) and returns it, or deletes it and
  /// returns null. A writable opening starts with it attached.
  UDStatisticsInterface* SwitchStatistics(bool on);

 private:
  bool writable_;
  platform::files::BufferedFile stream_;
  std::unique_ptr<ud_t> ud_;
  std::unique_ptr<UD35EntryGroupInterface_EJ> groups_;
  std::unique_ptr<UDStatisticsInterface> statistics_;
  std::unique_ptr<Dict_UD35_InOrderDictionaryIteratorInterface> inOrder_;
  std::vector<std::unique_ptr<DictionaryInterface_>> lookupFacilities_;
  std::vector<std::string> lookupFacilityNames_;
};

/// Opens a user dictionary (".VLZu", ".DIC") on an open descriptor, which the dictionary owns
/// from then on. A negative descriptor raises FileException ("UserDictionary", 0); the file's
/// own failures pass through (NotAUserDictionaryFile, UserDictionaryFileCorrupt, UDStatus, the
/// file error family).
Dictionary_EX OpenUserDictionary(int fd, bool writable);

}  // namespace ej
