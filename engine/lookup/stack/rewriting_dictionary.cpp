#include "engine/lookup/stack/rewriting_dictionary.h"

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/dictionary/model/temporary_dictionary_rep.h"
#include "engine/lookup/affix/affix_rules.h"
#include "engine/lookup/rules/entry_acceptors.h"
#include "engine/lookup/rules/rule_sets.h"
#include "engine/lookup/stack/lookup_facility_factory.h"

namespace ej {
namespace {

using Candidate = RuleApplicationResult<Entry_EX>;

constexpr std::array<std::string_view, 5> kOwnFacilityNames = {
    kLowerCaseWordsInterfaceName, kCannotBeginSentInterfaceName,        kCannotEndSentInterfaceName,
    kCanUseUpPeriodInterfaceName, kSingleWordsWithPeriodsInterfaceName,
};

// The results of one rewriting lookup. The candidate stack holds one level per rule set applied
// on the current path (the first level is the key itself); each level keeps its current
// candidate so that the acceptors of a path are made once per candidate, not once per entry. A
// level whose rule set would yield only its text, accepting everything, is kept as that text
// alone: it is advanced past at once and asked nothing, and it reads the text where the level that
// made it keeps it (that level stays put while the ones after it are on the stack).
class EntryResultIteratorRep final : public ForwardIteratorRep_<Entry_EX>,
                                     public PoolAllocated<EntryResultIteratorRep> {
 public:
  using PoolAllocated<EntryResultIteratorRep>::operator new;
  using PoolAllocated<EntryResultIteratorRep>::operator delete;
  EntryResultIteratorRep(RewritingDictionary_EX_Rep* owner, std::string key, MaybeAnyLongerCallback* hook)
      : owner_(owner), map_(owner->Map()), hook_(hook) {
    PushKey(std::move(key));
    Search();
  }
  // A copy gets levels of its own: its candidates' acceptors must notify its own iterators.
  EntryResultIteratorRep(const EntryResultIteratorRep& other)
      : owner_(other.owner_),
        map_(other.map_),
        hook_(other.hook_),
        depth_(other.depth_),
        base_(other.base_),
        hasBase_(other.hasBase_),
        result_(other.result_) {
    for (std::size_t i = 0; i < depth_; ++i) {
      const Level& level = other.levels_[i];
      Level& copy = levels_[i];
      copy.identity = level.identity;
      copy.single = level.single;
      copy.done = level.done;
      copy.textLevel = level.textLevel;
      if (level.identity || level.single) {
        copy.current = level.current;
        continue;
      }
      copy.candidates = level.candidates;
      copy.candidates.CloneRep();
      if (!copy.candidates.AtEnd()) copy.current = copy.candidates.Current();
    }
  }

  ForwardIteratorRep_<Entry_EX>* Clone() const override { return new EntryResultIteratorRep(*this); }
  Entry_EX Current() const override { return result_; }
  void Advance() override {
    if (result_.IsNull()) return;
    Search();
  }
  bool IsEqual(const ForwardIteratorRep_<Entry_EX>&) const override { return false; }
  bool AtEnd() const override { return result_.IsNull(); }

 private:
  // The root and at most six rule sets.
  static constexpr std::size_t kMaxLevels = 8;

  struct Level {
    CandidateIterator candidates;
    Candidate current;
    bool identity = false;
    // The rule set's only candidate, kept without an iterator.
    bool single = false;
    bool done = false;
    // The level whose current candidate holds this level's text: itself, or for an identity
    // level the level it repeats.
    std::size_t textLevel = 0;
    bool AtEnd() const { return identity || single ? done : candidates.AtEnd(); }
  };

  const std::string& TextOf(const Level& level) const { return levels_[level.textLevel].current.text; }

  // The root: the key itself.
  void PushKey(std::string text) {
    Level& level = levels_[depth_];
    level.textLevel = depth_++;
    level.candidates = CandidateIterator();
    level.current.text = std::move(text);
    level.current.acceptor = EntryAcceptor<Entry_EX>();
    level.identity = true;
    level.single = false;
    level.done = false;
  }
  // The text of the level before, unchanged.
  void PushIdentity() {
    Level& level = levels_[depth_];
    level.textLevel = levels_[depth_ - 1].textLevel;
    ++depth_;
    level.candidates = CandidateIterator();
    level.identity = true;
    level.single = false;
    level.done = false;
  }
  void PushSingle(Candidate candidate) {
    Level& level = levels_[depth_];
    level.textLevel = depth_++;
    level.candidates = CandidateIterator();
    level.current = std::move(candidate);
    level.identity = false;
    level.single = true;
    level.done = false;
  }
  void Push(CandidateIterator candidates) {
    Level& level = levels_[depth_];
    level.textLevel = depth_++;
    level.candidates = std::move(candidates);
    level.identity = false;
    level.single = false;
    level.done = false;
    if (!level.candidates.AtEnd()) level.current = level.candidates.Current();
  }
  void AdvanceLevel(Level& level) {
    if (level.identity || level.single) {
      level.done = true;
      return;
    }
    level.candidates.Advance();
    if (!level.candidates.AtEnd()) level.current = level.candidates.Current();
  }

  void Search() {
    result_ = Entry_EX();
    const Dictionary_EX& temporary = owner_->Temporary();
    std::vector<RuleSet<Entry_EX>>& ruleSets = owner_->RuleSets();
    for (;;) {
      Level& top = levels_[depth_ - 1];
      if (hasBase_) {
        if (base_.AtEnd()) {
          hasBase_ = false;
          base_ = ForwardIterator<Entry_EX>();
          AdvanceLevel(top);
          continue;
        }
        const Entry_EX found = base_.Current();
        Entry_EX entry = found;
        bool accepted = true;
        for (std::size_t i = depth_; i-- > 0;) {
          Level& level = levels_[i];
          if (!level.identity && !level.current.acceptor.Accept(entry, temporary)) {
            accepted = false;
            break;
          }
        }
        if (accepted) {
          for (std::size_t i = depth_; i-- > 0;) {
            if (!levels_[i].identity) levels_[i].current.acceptor.AfterAccept();
          }
          result_ = entry;
          if (map_ && !entry.Rep()->IsSameEntry(*found.Rep())) map_->emplace(entry, found);
        }
        base_.Advance();
        if (accepted) return;
        continue;
      }
      if (top.AtEnd()) {
        if (depth_ == 1) return;
        top.candidates = CandidateIterator();
        top.current = Candidate{};
        --depth_;
        AdvanceLevel(levels_[depth_ - 1]);
        continue;
      }
      const std::size_t rule = depth_ - 1;
      const std::string& text = TextOf(top);
      if (rule == ruleSets.size()) {
        base_ = owner_->Base().LookupText(text.c_str(), hook_);
        hasBase_ = true;
        continue;
      }
      Candidate single;
      if (ruleSets[rule].ApplySingle(text, hook_, single)) {
        PushSingle(std::move(single));
        continue;
      }
      CandidateIterator candidates;
      if (ruleSets[rule].ApplyUnlessIdentity(text, hook_, candidates)) {
        Push(std::move(candidates));
      } else {
        PushIdentity();
      }
    }
  }

  CountedRep<RewritingDictionary_EX_Rep> owner_;
  std::shared_ptr<DerivedEntryMap> map_;
  MaybeAnyLongerCallback* hook_;
  std::array<Level, kMaxLevels> levels_;
  std::size_t depth_ = 0;
  ForwardIterator<Entry_EX> base_;
  bool hasBase_ = false;
  Entry_EX result_;
};

}  // namespace

std::vector<RuleSet<Entry_EX>> MakeRewritingRuleSets(const Dictionary_EX& base) {
  std::vector<RuleSet<Entry_EX>> sets;
  const int kind = base.KindCode();
  if (IsUserMadeKindCode(kind)) {
    sets.push_back(ZXJRewriterRuleSet());
  } else if (IsTechnicalKindCode(kind)) {
    sets.push_back(FirstWordAffixRuleSet());
  }
  sets.push_back(HyphenRewriterRuleSet());
  sets.push_back(AffixRuleSet(PrefixAffixTable()));
  sets.push_back(SpellingVariantRuleSet());
  sets.push_back(AffixRuleSet(PluralAffixTable()));
  sets.push_back(CaseMatchingRuleSet());
  return sets;
}

RewritingDictionary_EX_Rep::RewritingDictionary_EX_Rep(Dictionary_EX base)
    : base_(std::move(base)),
      temporary_(CreateTemporaryDictionary()),
      ruleSets_(MakeRewritingRuleSets(base_)) {
  temporaryBase_ = dynamic_cast<DictionaryRep_EX_Temporary*>(base_.GetRep());
  temporary_.SetKindCode(base_.KindCode());
}

RewritingDictionary_EX_Rep::~RewritingDictionary_EX_Rep() = default;

void RewritingDictionary_EX_Rep::StartRecording() {
  if (!map_) map_ = std::make_shared<DerivedEntryMap>();
}

void RewritingDictionary_EX_Rep::Refuse() const {
  throw NotSupportedOnDictionary<Dictionary_EX>(Dictionary_EX(const_cast<RewritingDictionary_EX_Rep*>(this)));
}

void RewritingDictionary_EX_Rep::SetKindCode(DictionaryKindCode) { Refuse(); }
void RewritingDictionary_EX_Rep::SetStamp(const DictionaryStamp&) { Refuse(); }

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::Lookup(const char* key, std::size_t length,
                                                             MaybeAnyLongerCallback* callback) {
  if (temporaryBase_ != nullptr && temporaryBase_->Empty()) {
    // Every rewriting path ends in a lookup of the base, and a temporary dictionary's lookup
    // always says that a longer key may match.
    if (callback != nullptr) callback->MaybeAnyLonger();
    return EmptyEntryIterator();
  }
  return ForwardIterator<Entry_EX>(new EntryResultIteratorRep(this, std::string(key, length), callback));
}

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::LookupPrefix(const std::string&) { Refuse(); }

DictionaryInterface_* RewritingDictionary_EX_Rep::GetInterface(const std::string& name) {
  if (name == kLearningInterfaceName) return nullptr;
  for (std::size_t slot = 0; slot < kOwnFacilityNames.size(); ++slot) {
    if (name != kOwnFacilityNames[slot]) continue;
    if (!facilities_[slot]) facilities_[slot] = MakeLookupFacility(name, this);
    return facilities_[slot].get();
  }
  return base_.GetInterface(name);
}

BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Begin() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::End() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Find(const Entry_EX&) { Refuse(); }
Entry_EX RewritingDictionary_EX_Rep::AddEntry(const std::string&) { Refuse(); }
void RewritingDictionary_EX_Rep::RemoveEntry(const Entry_EX&) { Refuse(); }

RewritingDictionary_EX::RewritingDictionary_EX(Dictionary_EX base)
    : Dictionary_EX(new RewritingDictionary_EX_Rep(std::move(base))) {}

}  // namespace ej
