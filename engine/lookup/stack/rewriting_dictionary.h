// A rewriting dictionary wraps one base dictionary: a lookup rewrites the key through an ordered
// list of rule sets into candidate keys (depth first, one candidate of each rule set on a path),
// looks each path's last candidate up in the base and lets every acceptor on the path refuse or
// transform what it finds. Transformed entries (derived readings) are made in a temporary
// dictionary the rewriting dictionary owns, with the base's kind code; they last as long as the
// rewriting dictionary.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/lookup/rules/rule_set.h"

namespace ej {

class DictionaryRep_EX_Temporary;

// Orders entries by the address of their rep.
struct EntryRepLess {
  bool operator()(const Entry_EX& a, const Entry_EX& b) const { return a.Rep() < b.Rep(); }
};
// From an entry a search returned, made from a base entry, to that base entry.
using DerivedEntryMap = std::map<Entry_EX, Entry_EX, EntryRepLess>;

// The rule sets for a base dictionary, in order: the zxj rewriter (user dictionaries) or the
// first-word affixes (technical dictionaries), hyphens, prefixes, spelling variants, plurals and
// the case test.
std::vector<RuleSet<Entry_EX>> MakeRewritingRuleSets(const Dictionary_EX& base);

class RewritingDictionary_EX_Rep : public DictionaryRep_<Entry_EX> {
 public:
  explicit RewritingDictionary_EX_Rep(Dictionary_EX base);
  ~RewritingDictionary_EX_Rep() override;

  const Dictionary_EX& Base() const { return base_; }
  const Dictionary_EX& Temporary() const { return temporary_; }
  std::vector<RuleSet<Entry_EX>>& RuleSets() { return ruleSets_; }
  // The recording map; null while recording is off. Searches keep the map they started with.
  const std::shared_ptr<DerivedEntryMap>& Map() const { return map_; }
  void StartRecording();
  void StopRecording() { map_.reset(); }

  DictionaryKindCode KindCode() const override { return base_.KindCode(); }
  void SetKindCode(DictionaryKindCode code) override;
  DictionaryStamp Stamp() const override { return base_.Stamp(); }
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

 private:
  [[noreturn]] void Refuse() const;

  Dictionary_EX base_;
  // The base when it is a temporary dictionary: while it holds nothing, no rewriting of a key
  // can find anything in it.
  DictionaryRep_EX_Temporary* temporaryBase_ = nullptr;
  Dictionary_EX temporary_;
  std::vector<RuleSet<Entry_EX>> ruleSets_;
  std::shared_ptr<DerivedEntryMap> map_;
  std::array<std::unique_ptr<DictionaryInterface_>, 5> facilities_;
};

// A Dictionary_EX on a new rewriting dictionary over the base.
class RewritingDictionary_EX : public Dictionary_EX {
 public:
  explicit RewritingDictionary_EX(Dictionary_EX base);
};

}  // namespace ej
