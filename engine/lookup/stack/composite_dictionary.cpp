/*
 * Presents several dictionaries as one by chaining their answers. Lookup returns an iterator that
 * moves to the next member when the current one runs out, so members may still be searched long
 * after Lookup has returned. GetInterface passes on a word facility that one member offers, or
 * builds one over this composite's own Lookup when a second member offers it too. Operations that
 * would need one particular dictionary, such as adding an entry, throw through Refuse.
 */
#include "engine/lookup/stack/composite_dictionary.h"

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/lookup/stack/lookup_facility_factory.h"

namespace ej {
namespace {

// A name's position is its slot in facilities_, so both arrays need the same length.
// MakeLookupFacility must know each name, or GetInterface would answer null for a facility that
// two members offer.
constexpr std::array<std::string_view, 6> kMergedFacilityNames = {
    kGrammaticalFormWordsInterfaceName, kLowerCaseWordsInterfaceName, kCannotBeginSentInterfaceName,
    kCannotEndSentInterfaceName,        kCanUseUpPeriodInterfaceName, kSingleWordsWithPeriodsInterfaceName,
};

// The entries of the members, member by member. A copy is a real copy: it holds its own place
// in the current member's lookup (shared until one of the two moves), so copied handles can be
// advanced independently.
class CompositeIteratorRep final : public ForwardIteratorRep_<Entry_EX>,
                                   public PoolAllocated<CompositeIteratorRep> {
 public:
  using PoolAllocated<CompositeIteratorRep>::operator new;
  using PoolAllocated<CompositeIteratorRep>::operator delete;
  CompositeIteratorRep(CompositeDictionaryRep_EX* composite, std::string key, MaybeAnyLongerCallback* hook)
      : composite_(composite), key_(std::move(key)), hook_(hook) {
    if (!composite_->Members().empty()) {
      inner_ = composite_->Members()[0].Lookup(key_, hook_);
      SkipExhaustedMembers();
    }
  }
  CompositeIteratorRep(const CompositeIteratorRep&) = default;

  ForwardIteratorRep_<Entry_EX>* Clone() const override { return new CompositeIteratorRep(*this); }
  Entry_EX Current() const override { return inner_.Current(); }
  void Advance() override {
    if (AtEnd()) return;
    inner_.Advance();
    SkipExhaustedMembers();
  }
  // Unequal even to itself, so a loop has to stop on AtEnd and not on a comparison.
  bool IsEqual(const ForwardIteratorRep_<Entry_EX>&) const override { return false; }
  bool AtEnd() const override { return cursor_ >= composite_->Members().size(); }

 private:
  // Afterwards inner_ stands on an entry or cursor_ equals the member count, which is what AtEnd
  // tests. With members holding 0, 2 and 0 matches, the constructor moves cursor_ to 1, and the
  // second Advance passes the last member and leaves cursor_ at 3.
  void SkipExhaustedMembers() {
    const auto& members = composite_->Members();
    while (cursor_ < members.size() && inner_.AtEnd()) {
      if (++cursor_ < members.size()) {
        inner_ = members[cursor_].Lookup(key_, hook_);
      } else {
        inner_ = ForwardIterator<Entry_EX>();
      }
    }
  }

  // Keeps the composite and its member list alive while the iterator exists. The key is a copy
  // because later members are searched with it after Lookup has returned; hook_ is a plain pointer
  // handed to those searches too, so it must stay valid while the iterator is advanced.
  CountedRep<CompositeDictionaryRep_EX> composite_;
  std::string key_;
  MaybeAnyLongerCallback* hook_;
  std::size_t cursor_ = 0;
  ForwardIterator<Entry_EX> inner_;
};

}  // namespace

CompositeDictionaryRep_EX::CompositeDictionaryRep_EX(std::vector<Dictionary_EX> members)
    : members_(std::move(members)) {}

CompositeDictionaryRep_EX::~CompositeDictionaryRep_EX() = default;

void CompositeDictionaryRep_EX::Refuse() const {
  throw NotSupportedOnDictionary<Dictionary_EX>(Dictionary_EX(const_cast<CompositeDictionaryRep_EX*>(this)));
}

DictionaryKindCode CompositeDictionaryRep_EX::KindCode() const { Refuse(); }
void CompositeDictionaryRep_EX::SetKindCode(DictionaryKindCode) { Refuse(); }
void CompositeDictionaryRep_EX::SetStamp(const DictionaryStamp&) { Refuse(); }

DictionaryStamp CompositeDictionaryRep_EX::Stamp() const {
  DictionaryStamp stamp;
  // A bit set in one member's stamp is set in the result: first parts 5 and 4 give 5, not 9.
  for (const Dictionary_EX& member : members_) {
    const DictionaryStamp s = member.Stamp();
    stamp.first |= s.first;
    stamp.second |= s.second;
  }
  return stamp;
}

ForwardIterator<Entry_EX> CompositeDictionaryRep_EX::Lookup(const char* key, std::size_t length,
                                                            MaybeAnyLongerCallback* callback) {
  return ForwardIterator<Entry_EX>(new CompositeIteratorRep(this, std::string(key, length), callback));
}

ForwardIterator<Entry_EX> CompositeDictionaryRep_EX::LookupPrefix(const std::string&) {
  return MakeEmptyIterator<Entry_EX>();
}

DictionaryInterface_* CompositeDictionaryRep_EX::GetInterface(const std::string& name) {
  for (std::size_t slot = 0; slot < kMergedFacilityNames.size(); ++slot) {
    if (name != kMergedFacilityNames[slot]) continue;
    if (facilities_[slot]) return facilities_[slot].get();
    DictionaryInterface_* first = nullptr;
    // A sole provider's facility is returned but not stored, so the members are asked again next
    // time. If they answer null, A and B, first becomes A and B triggers the merged facility,
    // which is stored and returned by later calls without asking.
    for (const Dictionary_EX& member : members_) {
      DictionaryInterface_* answer = member.GetInterface(name);
      if (answer == nullptr) continue;
      if (first == nullptr) {
        first = answer;
        continue;
      }
      facilities_[slot] = MakeLookupFacility(name, this);
      return facilities_[slot].get();
    }
    return first;
  }
  // Not merged: the first member that has it answers alone. Any name not handled here or above
  // gets null, even if a member would know it.
  if (name == kAlmightyIdiomInterfaceName) {
    for (const Dictionary_EX& member : members_) {
      if (DictionaryInterface_* answer = member.GetInterface(name)) return answer;
    }
  }
  return nullptr;
}

BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::Begin() { Refuse(); }
BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::End() { Refuse(); }
BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::Find(const Entry_EX&) { Refuse(); }
Entry_EX CompositeDictionaryRep_EX::AddEntry(const std::string&) { Refuse(); }
void CompositeDictionaryRep_EX::RemoveEntry(const Entry_EX&) { Refuse(); }

CompositeDictionary_EX::CompositeDictionary_EX(std::vector<Dictionary_EX> members)
    : Dictionary_EX(new CompositeDictionaryRep_EX(std::move(members))) {}

}  // namespace ej
