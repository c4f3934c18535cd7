// Rule sets and entry acceptors of the rewriting dictionaries: a rule set turns one lookup key
// into an ordered sequence of candidate keys, each with an acceptor that may refuse an entry the
// base dictionary finds for it, or replace it by a derived entry made in the rewriting
// dictionary's temporary dictionary.
//
// RuleSet and EntryAcceptor are counted copy-on-write handles of the iterator handles' shape:
// the rep is cloned before Apply or Accept when other handles share it.
#pragma once

#include <string>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/iterator.h"

namespace ej {

template <class E>
class EntryAcceptorRep_;
template <class E>
class EntryAcceptor;
template <class E>
class RuleSetRep_;
template <class E>
class RuleSet;

// Decides on the entries found for one candidate key.
template <>
class EntryAcceptorRep_<Entry_EX> {
 public:
  virtual ~EntryAcceptorRep_() = default;
  // True to accept; may replace the entry (the next acceptor on the path sees the replacement).
  virtual bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) = 0;
  virtual EntryAcceptorRep_* Clone() const = 0;
  // Called once for every acceptor of a path on which all accepted an entry.
  virtual void AfterAccept() {}
};

template <>
class EntryAcceptor<Entry_EX> : public detail::IteratorHandle_<EntryAcceptorRep_<Entry_EX>> {
  using Base = detail::IteratorHandle_<EntryAcceptorRep_<Entry_EX>>;

 public:
  using Base::Base;
  bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) {
    Unshare();
    return rep()->Accept(entry, temporary);
  }
  void AfterAccept() {
    if (rep() != nullptr) rep()->AfterAccept();
  }
};

// The longest candidate key (the lookup's own limit).
inline constexpr std::size_t kMaxCandidateLength = kMaxLookupKeyLength;

// One candidate: a rewritten key of at most 255 bytes and the acceptor that goes with it.
template <class E>
struct RuleApplicationResult {
  std::string text;
  EntryAcceptor<E> acceptor;
};

using CandidateIterator = ForwardIterator<RuleApplicationResult<Entry_EX>>;

template <>
class RuleSetRep_<Entry_EX> {
 public:
  virtual ~RuleSetRep_() = default;
  // The candidates for the text, in order. The hook, when given, is told that a longer key may
  // still match (only the hyphen rule set tells it).
  virtual CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback* hook) = 0;
  virtual RuleSetRep_* Clone() const = 0;
  // Apply, or false with `out` untouched when the candidates would be the text alone with an
  // acceptor that accepts everything unchanged: a search then need not make them.
  virtual bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback* hook,
                                   CandidateIterator& out) {
    out = Apply(text, hook);
    return true;
  }
  // True with `out` set when Apply would yield exactly that one candidate: a search can then
  // keep it without an iterator. False, `out` untouched, otherwise.
  virtual bool ApplySingle(const std::string&, MaybeAnyLongerCallback*, RuleApplicationResult<Entry_EX>&) {
    return false;
  }
};

template <>
class RuleSet<Entry_EX> : public detail::IteratorHandle_<RuleSetRep_<Entry_EX>> {
  using Base = detail::IteratorHandle_<RuleSetRep_<Entry_EX>>;

 public:
  using Base::Base;
  CandidateIterator Apply(const std::string& text, MaybeAnyLongerCallback* hook) {
    Unshare();
    return rep()->Apply(text, hook);
  }
  bool ApplyUnlessIdentity(const std::string& text, MaybeAnyLongerCallback* hook, CandidateIterator& out) {
    Unshare();
    return rep()->ApplyUnlessIdentity(text, hook, out);
  }
  bool ApplySingle(const std::string& text, MaybeAnyLongerCallback* hook,
                   RuleApplicationResult<Entry_EX>& out) {
    Unshare();
    return rep()->ApplySingle(text, hook, out);
  }
};

}  // namespace ej
