// A composite dictionary: an ordered list of member dictionaries that answers as one. A lookup
// yields the entries of the first member, then those of the second, and so on (each member is
// asked only once the members before it are exhausted; nothing is merged or removed). Word
// facilities that two or more members offer are merged into one that answers through the
// composite's own lookup.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

class CompositeDictionaryRep_EX : public DictionaryRep_<Entry_EX> {
 public:
  explicit CompositeDictionaryRep_EX(std::vector<Dictionary_EX> members);
  ~CompositeDictionaryRep_EX() override;

  const std::vector<Dictionary_EX>& Members() const { return members_; }

  DictionaryKindCode KindCode() const override;
  void SetKindCode(DictionaryKindCode code) override;
  DictionaryStamp Stamp() const override;
  void SetStamp(const DictionaryStamp& stamp) override;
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

 protected:
  [[noreturn]] void Refuse() const;

 private:
  std::vector<Dictionary_EX> members_;
  std::array<std::unique_ptr<DictionaryInterface_>, 6> facilities_;
};

// A Dictionary_EX on a new composite over copies of the member handles.
class CompositeDictionary_EX : public Dictionary_EX {
 public:
  explicit CompositeDictionary_EX(std::vector<Dictionary_EX> members);
};

}  // namespace ej
