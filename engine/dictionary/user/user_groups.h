// Word groups of a user dictionary: the facility through which the user dictionary editor adds,
// replaces, removes and reads user words.
//
// One user word (a verb with its five forms, a noun with singular and plural, ...) is stored as a
// group of records chained by their previous and next links, one record per non-empty form; the
// group's first record (previous link 0) is its base. The facility keeps two ordered maps, built
// from the file when it is made and kept in step by its own operations only: every record by
// headword, and every base record by headword (the headword order of the dictionary model).
// Failures are thrown as UDStatus numbers (user_dict_status.h) or pass through from the file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/iterator.h"
#include "engine/dictionary/user/user_dict_file.h"

namespace ej {

class DictionaryRep_EJ_35UserDict;

/// The editor's description of one user word.
struct UDEntryGroupInfo_EX {
  /// Pair k: {record word 12, use counter} of the k-th record along the next links.
  std::array<std::pair<std::uint32_t, std::uint32_t>, 5> learned{};
  int kind = 0;             // 1 adj., 2 adv., 3 noun, 4 verb, 5 conj., 6 prep., 7 prep. phrase
  int verbType = 0;         // 0 transitive, 1 intransitive, 2 both
  int prepositionType = 0;  // 0 adjectival, 1 adverbial
  /// Verb: infinitive, past, past participle, third person, gerund; noun: singular, plural;
  /// every other kind slot 0 only.
  std::array<std::string, 5> forms;
  std::string japanese;
  std::string caseFrame;
  std::string particle;  // kana (code page 932), verbs only
  int priority = 0;      // 0 "N", 1 "P", 2 "A"
};

/// Form slots a kind uses: noun 2, verb 5, any other 1.
int FormSlotCount(int kind);

using UDGroupIterator = BidirectionalIterator<UDEntryGroupInfo_EX>;

class UDEntryGroupInterface_EX_ : public DictionaryInterface_ {
 public:
  virtual UDGroupIterator ReplaceGroup(const UDGroupIterator& group, const UDEntryGroupInfo_EX& info) = 0;
  virtual UDGroupIterator FindGroup(const std::string& key) = 0;
  virtual UDGroupIterator FindSameGroup(const UDEntryGroupInfo_EX& info) = 0;
  virtual UDGroupIterator Begin() = 0;
  virtual UDGroupIterator End() = 0;
  virtual UDGroupIterator GroupOfEntry(const Entry_EX& entry) = 0;
  virtual UDGroupIterator RemoveGroup(const UDGroupIterator& group) = 0;
  virtual void ResetLearnedValues(const UDGroupIterator& group) = 0;
  virtual UDGroupIterator AddGroup(const UDEntryGroupInfo_EX& info, bool allowDefaultCaseFrame) = 0;
  virtual std::size_t GroupCount() = 0;
  virtual UDGroupIterator GroupAt(std::size_t index) = 0;
  virtual std::size_t IndexOf(const UDGroupIterator& group) = 0;
};

struct HeadwordLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return HeadwordCompare(a.c_str(), b.c_str()) < 0;
  }
};
using UDHeadwordMap = std::multimap<std::string, std::uint32_t, HeadwordLess>;

class UD35EntryGroupInterface_EJ final : public UDEntryGroupInterface_EX_ {
 public:
  /// Builds both maps from the file; holds a read-lock use for the facility's life.
  explicit UD35EntryGroupInterface_EJ(DictionaryRep_EJ_35UserDict* dictionary);
  ~UD35EntryGroupInterface_EJ() override;

  UDGroupIterator ReplaceGroup(const UDGroupIterator& group, const UDEntryGroupInfo_EX& info) override;
  UDGroupIterator FindGroup(const std::string& key) override;
  UDGroupIterator FindSameGroup(const UDEntryGroupInfo_EX& info) override;
  UDGroupIterator Begin() override;
  UDGroupIterator End() override;
  UDGroupIterator GroupOfEntry(const Entry_EX& entry) override;
  UDGroupIterator RemoveGroup(const UDGroupIterator& group) override;
  void ResetLearnedValues(const UDGroupIterator& group) override;
  UDGroupIterator AddGroup(const UDEntryGroupInfo_EX& info, bool allowDefaultCaseFrame) override;
  std::size_t GroupCount() override { return groups_.size(); }
  UDGroupIterator GroupAt(std::size_t index) override;
  std::size_t IndexOf(const UDGroupIterator& group) override;

  /// The description of the group whose base record is `baseUnit`.
  UDEntryGroupInfo_EX ReadGroup(std::uint32_t baseUnit);
  /// The base record of the group an iterator of this facility stands at (0 at the end).
  static std::uint32_t BaseUnitOf(const UDGroupIterator& group);
  DictionaryRep_EJ_35UserDict* Dictionary() const { return dictionary_; }

 private:
  UDGroupIterator At(UDHeadwordMap::iterator place);
  UDHeadwordMap::iterator PlaceOf(const UDGroupIterator& group);
  // Up to five records along the next links, the base first.
  std::vector<std::uint32_t> GroupRecords(std::uint32_t baseUnit);
  std::uint32_t StoreGroup(const UDEntryGroupInfo_EX& info, bool allowDefaultCaseFrame);
  UDGroupIterator InsertGroup(std::uint32_t baseUnit);
  UDGroupIterator FindMatching(const UDEntryGroupInfo_EX& info, bool fullComparison);
  void EraseRecordElement(std::uint32_t unit, const std::string& headword);

  DictionaryRep_EJ_35UserDict* dictionary_;
  ud_t* ud_;
  UDHeadwordMap records_;
  UDHeadwordMap groups_;
};

/// The groups in headword order.
class InOrderGroupIteratorRep_EJ_35UserDict final : public BidirectionalIteratorRep_<UDEntryGroupInfo_EX> {
 public:
  InOrderGroupIteratorRep_EJ_35UserDict(UD35EntryGroupInterface_EJ* facility, UDHeadwordMap* groups,
                                        UDHeadwordMap::iterator place)
      : facility_(facility), groups_(groups), place_(place) {}
  BidirectionalIteratorRep_<UDEntryGroupInfo_EX>* Clone() const override {
    return new InOrderGroupIteratorRep_EJ_35UserDict(*this);
  }
  UDEntryGroupInfo_EX Current() const override { return facility_->ReadGroup(place_->second); }
  void Advance() override {
    if (place_ != groups_->end()) ++place_;
  }
  void Retreat() override {
    if (place_ != groups_->begin()) --place_;
  }
  bool IsEqual(const BidirectionalIteratorRep_<UDEntryGroupInfo_EX>& other) const override {
    const auto* same = dynamic_cast<const InOrderGroupIteratorRep_EJ_35UserDict*>(&other);
    return same != nullptr && same->place_ == place_;
  }
  bool AtBegin() const override { return place_ == groups_->begin(); }
  bool AtEnd() const override { return place_ == groups_->end(); }

  UDHeadwordMap::iterator Place() const { return place_; }
  UD35EntryGroupInterface_EJ* Facility() const { return facility_; }

 private:
  UD35EntryGroupInterface_EJ* facility_;
  UDHeadwordMap* groups_;
  UDHeadwordMap::iterator place_;
};

/// The dictionary group by group: one entry per group, the entry of its base record.
class Dictionary<Entry_EX>::InOrderDictionaryIteratorInterface_ : public DictionaryInterface_ {
 public:
  virtual BidirectionalIterator<Entry_EX> Begin() = 0;
  virtual BidirectionalIterator<Entry_EX> End() = 0;
  virtual BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) = 0;
  virtual std::size_t Count() = 0;
  virtual BidirectionalIterator<Entry_EX> At(std::size_t index) = 0;
  virtual std::size_t IndexOf(const BidirectionalIterator<Entry_EX>& place) = 0;
};

class Dict_UD35_InOrderDictionaryIteratorInterface final
    : public Dictionary<Entry_EX>::InOrderDictionaryIteratorInterface_ {
 public:
  Dict_UD35_InOrderDictionaryIteratorInterface(DictionaryRep_EJ_35UserDict* dictionary,
                                               UD35EntryGroupInterface_EJ* groups)
      : dictionary_(dictionary), groups_(groups) {}
  BidirectionalIterator<Entry_EX> Begin() override;
  BidirectionalIterator<Entry_EX> End() override;
  BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
  std::size_t Count() override { return groups_->GroupCount(); }
  BidirectionalIterator<Entry_EX> At(std::size_t index) override;
  std::size_t IndexOf(const BidirectionalIterator<Entry_EX>& place) override;

 private:
  BidirectionalIterator<Entry_EX> Over(UDGroupIterator group);

  DictionaryRep_EJ_35UserDict* dictionary_;
  UD35EntryGroupInterface_EJ* groups_;
};

/// An entry iterator that walks a group iterator.
class Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict final
    : public BidirectionalIteratorRep_<Entry_EX> {
 public:
  Piggybacked_EntryGroupInorderIteratorRep_Entry_EJ_35UserDict(DictionaryRep_EJ_35UserDict* dictionary,
                                                               UDGroupIterator group)
      : dictionary_(dictionary), group_(std::move(group)) {}
  BidirectionalIteratorRep_<Entry_EX>* Clone() const override;
  Entry_EX Current() const override;
  void Advance() override { group_.Advance(); }
  void Retreat() override { group_.Retreat(); }
  bool IsEqual(const BidirectionalIteratorRep_<Entry_EX>& other) const override;
  bool AtBegin() const override { return group_.AtBegin(); }
  bool AtEnd() const override { return group_.AtEnd(); }
  const UDGroupIterator& Group() const { return group_; }

 private:
  DictionaryRep_EJ_35UserDict* dictionary_;
  UDGroupIterator group_;
};

}  // namespace ej
