// Dictionary handles (Dictionary_EX) and the abstract dictionary reps.
//
// Every dictionary of the engine (compiled, user, temporary, composite, rewriting) is a rep
// derived from DictionaryRep_<Entry_EX>; a Dictionary_EX handle counts it. The rep must outlive
// every entry, iterator and service taken from it. Nothing here is thread-safe: callers serialise
// all use.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/dictionary/model/dictionary_interface.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/learning_interface.h"

namespace ej {

// Told by a lookup that longer keys beginning with the key may have entries.
class MaybeAnyLongerCallback {
 public:
  virtual ~MaybeAnyLongerCallback() = default;
  virtual void MaybeAnyLonger() = 0;
};

// The longest key a lookup through Dictionary_EX asks a rep about.
inline constexpr std::size_t kMaxLookupKeyLength = 255;

template <class E>
class DictionaryRep_;

// The dictionary operations of the E-to-J entry model, in slot order.
template <>
class DictionaryRep_<Entry_EX> : public DESharedRep {
 public:
  ~DictionaryRep_() override = default;
  virtual DictionaryKindCode KindCode() const = 0;        // 1
  virtual void SetKindCode(DictionaryKindCode code) = 0;  // 2
  // 3: the subject domains the dictionary covers; zero when the kind keeps none.
  virtual DictionaryStamp Stamp() const = 0;
  virtual void SetStamp(const DictionaryStamp& stamp) = 0;  // 4
  // 5: every entry whose headword equals the key (length bytes) under HeadwordCompare. The
  // callback, when given, may be told that longer keys may have entries.
  virtual ForwardIterator<Entry_EX> Lookup(const char* key, std::size_t length,
                                           MaybeAnyLongerCallback* callback) = 0;
  // 6: every entry whose headword begins with the key, in headword order.
  virtual ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) = 0;
  // 7: the named service or null; the rep keeps ownership.
  virtual DictionaryInterface_* GetInterface(const std::string& name) = 0;
  virtual bool IsWritable() const = 0;  // 8
  // 9, 10: the entries in the kind's own storage order.
  virtual BidirectionalIterator<Entry_EX> Begin() = 0;
  virtual BidirectionalIterator<Entry_EX> End() = 0;
  // 11: at that entry, or equal to End when the dictionary does not hold it.
  virtual BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) = 0;
  // 12: a new entry without fine POS records.
  virtual Entry_EX AddEntry(const std::string& headword) = 0;
  // 13: removes the entry with everything under it.
  virtual void RemoveEntry(const Entry_EX& entry) = 0;
};

// The rep of the stored dictionary kinds (compiled, user, temporary): keeps the kind code.
class DictionaryRep_EX : public DictionaryRep_<Entry_EX> {
 public:
  explicit DictionaryRep_EX(DictionaryKindCode kindCode = 0) : kindCode_(kindCode) {}
  DictionaryKindCode KindCode() const override { return kindCode_; }
  void SetKindCode(DictionaryKindCode code) override { kindCode_ = code; }

 protected:
  DictionaryKindCode kindCode_;
};

class SimpleFileLock_;
class AlmightyIdiomInterface_;
class GrammaticalFormWordsInterface_;
class LowerCaseWordsInterface_;
class CanUseUpPeriodInterface_;
class SingleWordsWithPeriodsInterface_;
class CannotBeginSentInterface_;
class CannotEndSentInterface_;
class UDEntryGroupInterface_EX_;

// Facilities named after the dictionary class of the entry model. The user dictionary's file
// object is handed out as a LockingInterface_ (its SimpleFileLock_ is reached by a cross-cast);
// InOrderDictionaryIteratorInterface_ is defined by the user dictionary.
template <class E>
struct Dictionary;
template <>
struct Dictionary<Entry_EX> {
  class LockingInterface_ : public DictionaryInterface_ {};
  class InOrderDictionaryIteratorInterface_;
};

using DictionaryLearningInterface_EX = DictionaryLearningInterface_<FinePOS_EX, Paraphrase_EX>;

// A counted handle on a dictionary rep. A null handle (default-constructed) holds no rep.
class Dictionary_EX {
 public:
  using Rep = DictionaryRep_<Entry_EX>;

  Dictionary_EX() = default;
  // Takes one count on the rep.
  explicit Dictionary_EX(Rep* rep) : rep_(rep) {}

  Rep* GetRep() const { return rep_.get(); }
  bool IsNull() const { return !rep_; }
  friend bool operator==(const Dictionary_EX& a, const Dictionary_EX& b) {
    return a.rep_.get() == b.rep_.get();
  }

  DictionaryKindCode KindCode() const { return rep_->KindCode(); }
  void SetKindCode(DictionaryKindCode code) { rep_->SetKindCode(code); }
  DictionaryStamp Stamp() const { return rep_->Stamp(); }
  void SetStamp(const DictionaryStamp& stamp) { rep_->SetStamp(stamp); }
  bool IsWritable() const { return rep_->IsWritable(); }

  // A key longer than 255 bytes gives an empty iterator without asking the rep (and without
  // calling the callback).
  ForwardIterator<Entry_EX> Lookup(const std::string& key, MaybeAnyLongerCallback* callback = nullptr) const;
  ForwardIterator<Entry_EX> LookupText(const char* key, MaybeAnyLongerCallback* callback = nullptr) const;
  // Headwords that begin with the key; a key longer than 255 bytes gives an empty iterator
  // without asking the rep.
  ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) const;

  BidirectionalIterator<Entry_EX> Begin() const { return rep_->Begin(); }
  BidirectionalIterator<Entry_EX> End() const { return rep_->End(); }
  BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) const { return rep_->Find(entry); }
  Entry_EX AddEntry(const std::string& headword) const { return rep_->AddEntry(headword); }
  void RemoveEntry(const Entry_EX& entry) const { rep_->RemoveEntry(entry); }

  // The named service, or null when the rep has none by that name.
  DictionaryInterface_* GetInterface(std::string_view name) const {
    return rep_->GetInterface(std::string(name));
  }
  // The named service as the class the caller expects; null when the rep answers null or the
  // service is of another class.
  template <class Facility>
  Facility* GetInterfaceAs(std::string_view name) const {
    return dynamic_cast<Facility*>(GetInterface(name));
  }

  DictionaryLearningInterface_EX* GetLearningInterface() const {
    return GetInterfaceAs<DictionaryLearningInterface_EX>(kLearningInterfaceName);
  }
  Dictionary<Entry_EX>::LockingInterface_* GetLockingInterface() const {
    return GetInterfaceAs<Dictionary<Entry_EX>::LockingInterface_>(kUserDictionaryLockingInterfaceName);
  }
  // The facilities below are defined by the modules that offer them; the getters are
  // templates so that only a caller that includes the facility's header instantiates them.
  template <class F = AlmightyIdiomInterface_>
  F* GetAlmightyIdiomInterface() const {
    return GetInterfaceAs<F>(kAlmightyIdiomInterfaceName);
  }
  template <class F = CannotBeginSentInterface_>
  F* GetCannotBeginSentInterface() const {
    return GetInterfaceAs<F>(kCannotBeginSentInterfaceName);
  }
  template <class F = CannotEndSentInterface_>
  F* GetCannotEndSentInterface() const {
    return GetInterfaceAs<F>(kCannotEndSentInterfaceName);
  }
  template <class F = CanUseUpPeriodInterface_>
  F* GetCanUseUpPeriodInterface() const {
    return GetInterfaceAs<F>(kCanUseUpPeriodInterfaceName);
  }
  template <class F = SingleWordsWithPeriodsInterface_>
  F* GetSingleWordsWithPeriodsInterface() const {
    return GetInterfaceAs<F>(kSingleWordsWithPeriodsInterfaceName);
  }
  template <class F = LowerCaseWordsInterface_>
  F* GetLowerCaseWordsInterface() const {
    return GetInterfaceAs<F>(kLowerCaseWordsInterfaceName);
  }
  template <class F = GrammaticalFormWordsInterface_>
  F* GetGrammaticalFormWordsInterface() const {
    return GetInterfaceAs<F>(kGrammaticalFormWordsInterfaceName);
  }

  // Attaches a learning statistics stream to a compiled dictionary (which owns it from then
  // on); raises std::bad_cast for any other kind. Defined by the compiled dictionary module.
  void AttachStatisticsFile(std::FILE* stream) const;

 private:
  CountedRep<Rep> rep_;
};

// A copy of the process-wide iterator that lookups finding nothing hand out.
ForwardIterator<Entry_EX> EmptyEntryIterator();

}  // namespace ej
