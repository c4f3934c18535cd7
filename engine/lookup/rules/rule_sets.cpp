/*
 * Turns a lookup key into the candidate keys to search for, each paired with an acceptor for the
 * entries found. Simple rule sets build their candidates at once, as a single element or a vector,
 * while the affix rule sets walk a rule table lazily, one step for each Advance. That walk depends
 * on feedback: the acceptor of the unchanged text reports success to its iterator, which then
 * skips the table. ApplyUnlessIdentity lets a search avoid the iterator when a rule set has
 * nothing to add, so its quick tests may err only towards making candidates.
 */
#include "engine/lookup/rules/rule_sets.h"

#include <bitset>
#include <cstring>
#include <vector>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/lookup/rules/entry_acceptors.h"
#include "engine/lookup/spelling/spelling_variants.h"

namespace ej {
namespace {

using Candidate = RuleApplicationResult<Entry_EX>;
using RuleSetRep = RuleSetRep_<Entry_EX>;
using CandidateList = std::vector<Candidate>;

CandidateIterator One(std::string text, EntryAcceptor<Entry_EX> acceptor) {
  return MakeSingleElementIterator<Candidate>(Candidate{std::move(text), std::move(acceptor)});
}

// A stateless rule set: Apply does all the work, Clone makes another of the same class.
template <class Derived>
class StatelessRuleSetRep : public RuleSetRep, public PoolAllocated<Derived> {
 public:
  using PoolAllocated<Derived>::operator new;
  using PoolAllocated<Derived>::operator delete;
  // Derived has no state to carry over, so a default-constructed object is a full clone; a rule
  // set with members must not use this base.
  RuleSetRep* Clone() const override { return new Derived; }
};

struct ZxjPlaceholder {
  const char* placeholder;
  const char* replacement;
};
// No replacement contains a letter, so putting one in can neither form a new placeholder nor
// complete one from the text around it. ReplaceZxjPlaceholders relies on this to finish.
constexpr ZxjPlaceholder kZxjPlaceholders[] = {
    {"zxjDASH", "--"},  {"zxjOPENQ", "\""}, {"zxjCLOSEQ", "\""},
    {"zxjBULLET", "*"}, {"zxjMINUS", "-"},  {"zxjPLUS", "+"},
};

class ZXJRewriter_EX_RewriterRuleSetRep final
    : public StatelessRuleSetRep<ZXJRewriter_EX_RewriterRuleSetRep> {
 public:
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback*) override {
    return One(ReplaceZxjPlaceholders(text), TrivialEntryAcceptor());
  }
  bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback* hook,
                           CandidateIterator& out) override {
    // Every placeholder begins with these three letters, so a text without them would come back
    // unchanged.
    if (text.find("zxj") == std::string::npos) return false;
    out = Apply(text, hook);
    return true;
  }
};

std::string RestoreHyphens(std::string text) {
  static constexpr std::string_view kPlaceholder = "zxqHYPHEN";
  std::size_t at = 0;
  while ((at = text.find(kPlaceholder, at)) != std::string::npos) {
    text.replace(at, kPlaceholder.size(), "-");
    // Steps over the hyphen just written; the search goes on behind it.
    ++at;
  }
  return text;
}

bool IsAsciiLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'));
}

// Offers a hyphenated text as it is, joined and with a space: well-known gives well-known,
// wellknown and well known. Only the first hyphen is varied, so mother-in-law gives motherin-law
// and mother in-law besides itself. No candidate is longer than the text.
class HyphenRewriter_EX_RewriterRuleSetRep final
    : public StatelessRuleSetRep<HyphenRewriter_EX_RewriterRuleSetRep> {
 public:
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback* hook) override {
    const char* hyphen = SjisFindChar(text.c_str(), '-');
    if (hyphen == nullptr) {
      return One(RestoreHyphens(text), TrivialEntryAcceptor());
    }
    const auto at = static_cast<std::size_t>(hyphen - text.c_str());
    // The text ends in its first hyphen, so more may follow it in a longer key. The hook is
    // optional and is told before the candidates are made.
    if (at + 1 == text.size() && hook != nullptr) {
      hook->MaybeAnyLonger();
    }
    CandidateList candidates;
    candidates.push_back({RestoreHyphens(text), TrivialEntryAcceptor()});
    // Placeholders are restored only after the split, so a hyphen written as a placeholder never
    // counts as the place to divide. Blanks around the hyphen are trimmed, which makes well -
    // known give the same two variants as well-known.
    const std::string left = RestoreHyphens(TrimRight(text.substr(0, at)));
    const std::string right = RestoreHyphens(TrimLeft(text.substr(at + 1)));
    // Both neighbours must be letters: mp-3 yields only itself, as does a text that begins or ends
    // with its first hyphen. The empty tests come first because back and front need a character.
    if (!left.empty() && !right.empty() && IsAsciiLetter(left.back()) && IsAsciiLetter(right.front())) {
      candidates.push_back({left + right, TrivialEntryAcceptor()});
      candidates.push_back({left + " " + right, TrivialEntryAcceptor()});
    }
    return MakeVectorIterator<Candidate, CandidateList>(std::move(candidates));
  }
  bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback* hook,
                           CandidateIterator& out) override {
    // The single-character searches dismiss most plain words cheaply; only a text with a z and no
    // hyphen goes on to the search for the whole placeholder.
    if (text.find('-') == std::string::npos && text.find('z') == std::string::npos) return false;
    if (text.find('-') == std::string::npos && text.find("zxqHYPHEN") == std::string::npos) return false;
    out = Apply(text, hook);
    return true;
  }
};

// Tells its affix iterator that an entry was accepted through the text itself.
class AffixRuleIteratorRep;
// The pointer is borrowed, and a clone keeps the same one, so the iterator rep has to be alive
// whenever AfterAccept runs. The report reaches the rep that made the candidate, not a copy of
// that rep.
class NotifyingEntryAcceptorRep final : public EntryAcceptorRep_<Entry_EX>,
                                        public PoolAllocated<NotifyingEntryAcceptorRep> {
 public:
  using PoolAllocated<NotifyingEntryAcceptorRep>::operator new;
  using PoolAllocated<NotifyingEntryAcceptorRep>::operator delete;
  explicit NotifyingEntryAcceptorRep(AffixRuleIteratorRep* iterator) : iterator_(iterator) {}
  bool Accept(Entry_EX&, const Dictionary_EX&) override { return true; }
  EntryAcceptorRep_<Entry_EX>* Clone() const override { return new NotifyingEntryAcceptorRep(*this); }
  void AfterAccept() override;

 private:
  AffixRuleIteratorRep* iterator_;
};

// Position 0 is the text itself; position k (1 to the count) the k-th table entry.
// Pooled by its own size: the first-word kind, being larger, comes from the heap.
class AffixRuleIteratorRep : public ForwardIteratorRep_<Candidate>,
                             public PoolAllocated<AffixRuleIteratorRep> {
 public:
  using PoolAllocated<AffixRuleIteratorRep>::operator new;
  using PoolAllocated<AffixRuleIteratorRep>::operator delete;
  // The table is held as a span, not copied, so its entries must outlive the iterator and its
  // clones.
  AffixRuleIteratorRep(std::string text, std::span<const AffixRuleEntry> table)
      : text_(std::move(text)), table_(table) {}

  ForwardIteratorRep_<Candidate>* Clone() const override { return new AffixRuleIteratorRep(*this); }
  // Valid only before the end, since position_ - 1 indexes the table. The const_cast is needed
  // because Current is const while the acceptor must later set found_ on this very object.
  Candidate Current() const override {
    if (position_ == 0) {
      return {text_, EntryAcceptor<Entry_EX>(
                         new NotifyingEntryAcceptorRep(const_cast<AffixRuleIteratorRep*>(this)))};
    }
    // The key to search is the base form, while the acceptor gets the original text, because that
    // is the word for which readings are to be derived.
    return {output_, AffixEntryAcceptor(text_, *table_[position_ - 1].rule)};
  }
  void Advance() override { AdvanceOver(text_.c_str()); }
  // Compares positions alone, so the answer has meaning only between iterators over the same text
  // and table.
  bool IsEqual(const ForwardIteratorRep_<Candidate>& other) const override {
    const auto* same = dynamic_cast<const AffixRuleIteratorRep*>(&other);
    return same != nullptr && same->position_ == position_;
  }
  // The end is the count plus one. With an empty table, position 0 is still valid, so the text
  // itself is always offered.
  bool AtEnd() const override { return position_ > table_.size(); }

  void SetFound() { found_ = true; }

 protected:
  // Moves to the first entry of a later group that matches the word, or to the end. The output
  // is the entry's base form of the word.
  void AdvanceOver(const char* word) {
    // Once the text itself has led to an accepted entry, no affix derivation is tried.
    if (found_) {
      position_ = table_.size() + 1;
      return;
    }
    if (position_ == 0) {
      position_ = 1;
    } else {
      // A group gives at most one candidate: after a match the rest of its entries are passed
      // over. With groups starting at entries 1 and 4 and a match at 2, the search resumes at 4.
      ++position_;
      while (position_ <= table_.size() && !table_[position_ - 1].groupStart) ++position_;
    }
    const std::size_t length = std::strlen(word);
    // Entries that do not fit are passed one at a time, within a group and across groups. If none
    // fits, the loop leaves position_ at the end value.
    for (; position_ <= table_.size(); ++position_) {
      const AffixRuleEntry& entry = table_[position_ - 1];
      if (entry.rule->Flag()) continue;
      // An empty optional means the entry does not fit the word. On a match position_ stays on the
      // entry, where Current picks up its rule.
      if (std::optional<std::string> base = entry.Apply(word, length)) {
        output_ = std::move(*base);
        return;
      }
    }
  }
  void SetEnd() { position_ = table_.size() + 1; }

  std::string text_;
  std::string output_;
  std::span<const AffixRuleEntry> table_;
  std::size_t position_ = 0;
  bool found_ = false;
};

void NotifyingEntryAcceptorRep::AfterAccept() {
  if (iterator_ != nullptr) iterator_->SetFound();
}

// The affix iterator over the first word of the text; candidates keep the rest of the text.
class FirstWordAffixRuleIteratorRep final : public AffixRuleIteratorRep {
 public:
  // Divides the text once. The rest is stored from the point where the first word stops, so it can
  // be appended to a base form unchanged. A second cursor then looks for another word without
  // moving the first.
  FirstWordAffixRuleIteratorRep(const std::string& text, std::span<const AffixRuleEntry> table)
      : AffixRuleIteratorRep(text, table) {
    const char* cursor = text.c_str();
    firstWord_ = SplitWord(&cursor);
    rest_ = cursor;
    const char* probe = cursor;
    hasSecondWord_ = !SplitWord(&probe).empty();
  }
  ForwardIteratorRep_<Candidate>* Clone() const override { return new FirstWordAffixRuleIteratorRep(*this); }
  void Advance() override {
    // A text of one word gets no candidates beyond itself from this iterator.
    if (!hasSecondWord_) {
      found_ = true;
      SetEnd();
      return;
    }
    AdvanceOver(firstWord_.c_str());
    // The base form replaces the first word only: if an entry turns running into run, running
    // shoes gives run shoes. At the end there is no new output to extend.
    if (!AtEnd()) output_ += rest_;
    // The rest of the text can push a candidate over the key limit; the sequence then ends there,
    // and later groups are not tried.
    if (output_.size() > kMaxCandidateLength) SetEnd();
  }

 private:
  std::string firstWord_;
  std::string rest_;
  bool hasSecondWord_ = false;
};

// The first bytes of a table's prefixes and the last bytes of its suffix patterns (lower case),
// so that a rule set can tell at once that no entry of its table matches a text.
class AffixTableEnds {
 public:
  // Reduces the table to two byte sets and two flags. A prefix entry adds its first byte, a suffix
  // entry the last byte of its pattern, and an entry that cannot be tied to one byte makes the
  // whole test answer yes.
  explicit AffixTableEnds(std::span<const AffixRuleEntry> table) {
    for (const AffixRuleEntry& entry : table) {
      if (entry.rule->Flag()) continue;  // never tried by the rule sets
      if (entry.prefix) {
        // An empty prefix has no first byte to record and would fit any text.
        if (entry.affixLength == 0) {
          anyText_ = true;
        } else {
          firsts_.set(static_cast<unsigned char>(entry.affix[0]));
        }
      } else {
        hasSuffixes_ = true;
        if (entry.lastByte == 0) {
          anyText_ = true;  // a class letter ends the pattern
        } else {
          lasts_.set(entry.lastByte);
        }
      }
    }
  }
  // False when no entry can match the text (as the entries compare it: a C string, bytes in
  // lower case).
  bool MayMatch(const std::string& text) const {
    if (anyText_) return true;
    const std::size_t length = std::strlen(text.c_str());
    // An empty text has no bytes to test, so the answer is a cautious yes as soon as the table
    // holds a suffix entry.
    if (length == 0) return hasSuffixes_;
    // True means only that a match is possible. With the prefix un and the suffix ing, walk is
    // ruled out by its w and k, while dog passes on its g and is left to the entries themselves.
    return firsts_.test(static_cast<unsigned char>(AsciiLower(text[0]))) ||
           lasts_.test(static_cast<unsigned char>(AsciiLower(text[length - 1])));
  }

 private:
  std::bitset<256> firsts_;
  std::bitset<256> lasts_;
  bool hasSuffixes_ = false;
  bool anyText_ = false;
};

// The byte sets are worked out once in the constructor and copied by Clone, so each lookup pays
// only for the test. The table is borrowed and must outlive the rule set.
class Affix_EX_RewriterRuleSetRep final : public RuleSetRep {
 public:
  explicit Affix_EX_RewriterRuleSetRep(std::span<const AffixRuleEntry> table) : table_(table), ends_(table) {}
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback*) override {
    return CandidateIterator(new AffixRuleIteratorRep(text, table_));
  }
  // When no entry can match, the candidates are the text alone, and its notifying acceptor tells
  // an iterator that has nothing left to skip.
  bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback* hook,
                           CandidateIterator& out) override {
    if (!ends_.MayMatch(text)) return false;
    out = Apply(text, hook);
    return true;
  }
  RuleSetRep* Clone() const override { return new Affix_EX_RewriterRuleSetRep(*this); }

 private:
  std::span<const AffixRuleEntry> table_;
  AffixTableEnds ends_;
};

// Keeps the inherited ApplyUnlessIdentity, which always makes the iterator; a text of one word is
// sorted out there instead.
class FirstWordAffix_EX_RewriterRuleSetRep final : public RuleSetRep {
 public:
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback*) override {
    return CandidateIterator(new FirstWordAffixRuleIteratorRep(text, FirstWordAffixTable()));
  }
  RuleSetRep* Clone() const override { return new FirstWordAffix_EX_RewriterRuleSetRep; }
};

// Puts each variant of one word of the text into the candidate list, in the word's place.
class xxCompositeWordOutputter final : public SpellingVariantOutput {
 public:
  // Keeps references to the list and the text, so it must not outlive the Apply call that owns
  // them. The word takes the bytes from begin up to, but not including, end.
  xxCompositeWordOutputter(CandidateList& candidates, const std::string& text, std::size_t begin,
                           std::size_t end)
      : candidates_(candidates), text_(text), begin_(begin), end_(end) {}
  void Output(const char* variant) override {
    // The text itself goes first, once some word has a variant.
    if (candidates_.empty()) candidates_.push_back({text_, TrivialEntryAcceptor()});
    std::string candidate = text_.substr(0, begin_) + variant + text_.substr(end_);
    // A variant that makes the key too long is dropped, but the text may already have been added,
    // which leaves a list of one.
    if (candidate.size() > kMaxCandidateLength) return;
    candidates_.push_back({std::move(candidate), PValueLoweringEntryAcceptor()});
  }

 private:
  CandidateList& candidates_;
  const std::string& text_;
  std::size_t begin_;
  std::size_t end_;
};

// Replaces one word at a time: in a text where two words have variants, each candidate changes one
// of them and keeps the other as written. The text itself comes first with the trivial acceptor;
// the variants follow with lowered p values.
class Morphology_E_Source_RewriterRuleSetRep final
    : public StatelessRuleSetRep<Morphology_E_Source_RewriterRuleSetRep> {
 public:
  // Here Apply rests on ApplyUnlessIdentity, the reverse of the base class. Both must stay
  // overridden, since the inherited version calls Apply and the two would call each other without
  // end.
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback* hook) override {
    CandidateIterator out;
    if (!ApplyUnlessIdentity(text, hook, out)) out = One(text, TrivialEntryAcceptor());
    return out;
  }
  bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback*,
                           CandidateIterator& out) override {
    CandidateList candidates;
    const char* cursor = text.c_str();
    for (;;) {
      const std::string word = SplitWord(&cursor);
      if (word.empty()) break;
      // SplitWord leaves the cursor just behind the word, so the word's start is found by stepping
      // back over its length.
      const auto end = static_cast<std::size_t>(cursor - text.c_str());
      xxCompositeWordOutputter outputter(candidates, text, end - word.size(), end);
      SpellingVariants(word.c_str(), outputter);
    }
    // Covers both no variants at all and a lone copy of the text whose variants were all too long;
    // neither is worth an iterator.
    if (candidates.size() <= 1) return false;
    out = MakeVectorIterator<Candidate, CandidateList>(std::move(candidates));
    return true;
  }
};

class CaseMatchingAcceptor_EX_RewriterRuleSetRep final
    : public StatelessRuleSetRep<CaseMatchingAcceptor_EX_RewriterRuleSetRep> {
 public:
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback*) override {
    return One(text, CaseMatchingEntryAcceptor(text));
  }
  // Hands over the same candidate as Apply without building an iterator. It is not an identity,
  // because the acceptor can refuse entries whose case does not fit.
  bool ApplySingle(const std::string& text, MaybeAnyLongerCallback*, Candidate& out) override {
    out.text = text;
    out.acceptor = CaseMatchingEntryAcceptor(text);
    return true;
  }
};

}  // namespace

std::string ReplaceZxjPlaceholders(const std::string& text) {
  // The search for a single z settles most texts before the longer one is tried.
  if (text.find('z') == std::string::npos || text.find("zxj") == std::string::npos) {
    return text;
  }
  std::string out = text;
  for (const ZxjPlaceholder& pair : kZxjPlaceholders) {
    std::size_t at;
    // Searches from the start after each replacement until none is left: wellzxjDASHknown becomes
    // well--known. An unknown name after zxj is left as it stands.
    while ((at = out.find(pair.placeholder)) != std::string::npos) {
      out.replace(at, std::strlen(pair.placeholder), pair.replacement);
    }
  }
  return out;
}

RuleSet<Entry_EX> ZXJRewriterRuleSet() { return RuleSet<Entry_EX>(new ZXJRewriter_EX_RewriterRuleSetRep); }
RuleSet<Entry_EX> FirstWordAffixRuleSet() {
  return RuleSet<Entry_EX>(new FirstWordAffix_EX_RewriterRuleSetRep);
}
RuleSet<Entry_EX> HyphenRewriterRuleSet() {
  return RuleSet<Entry_EX>(new HyphenRewriter_EX_RewriterRuleSetRep);
}
// The caller keeps ownership of the table, which has to stay in place as long as the rule set or
// an iterator made from it is in use.
RuleSet<Entry_EX> AffixRuleSet(std::span<const AffixRuleEntry> table) {
  return RuleSet<Entry_EX>(new Affix_EX_RewriterRuleSetRep(table));
}
RuleSet<Entry_EX> SpellingVariantRuleSet() {
  return RuleSet<Entry_EX>(new Morphology_E_Source_RewriterRuleSetRep);
}
RuleSet<Entry_EX> CaseMatchingRuleSet() {
  return RuleSet<Entry_EX>(new CaseMatchingAcceptor_EX_RewriterRuleSetRep);
}

}  // namespace ej
