// The dictionary stacks of the engine.
//
// The sentence lookup sends every word through a composite of rewriting dictionaries, one for
// each dictionary of the job, in the job's order. The alternative-word synthesis builds a
// rewriting composite with recording on, so that it can map the derived entries it is given back
// to the base entries they were made from.
#pragma once

#include <vector>

#include "engine/lookup/stack/composite_dictionary.h"
#include "engine/lookup/stack/rewriting_dictionary.h"

namespace ej {

// A composite whose members are rewriting dictionaries, with the recording switch.
class RewritingCompositeDictionaryRep_XX : public CompositeDictionaryRep_EX {
 public:
  using CompositeDictionaryRep_EX::CompositeDictionaryRep_EX;
  bool Recording() const { return recording_; }
  void SetRecording(bool on) { recording_ = on; }
  // The members as rewriting dictionaries.
  RewritingDictionary_EX_Rep* Member(std::size_t index) const;

 private:
  bool recording_ = false;
};

namespace RewritingCompositeDictionary {

// A rewriting composite over the dictionaries (each wrapped in a rewriting dictionary, in list
// order), recording off.
Dictionary_EX Create(const std::vector<Dictionary_EX>& dictionaries);

// Recording on: every member keeps, for each derived entry its searches return, the base entry
// it was made from (a member that already records keeps its pairs). Off: the pairs are dropped.
// Raises NotSupportedOnDictionary for a dictionary that is not a rewriting composite.
void SetOption(const Dictionary_EX& dictionary, bool on);

// The base entry an entry of the stack was made from: the entry itself when it belongs to a
// member's base dictionary, the recorded base entry for a derived entry. An entry the stack does
// not know, or a derived entry no search recorded, is given back unchanged.
Entry_EX SourceEntry(const Dictionary_EX& dictionary, const Entry_EX& entry);

// The entry as the stack holds it: the entry itself when it belongs to a member's base or
// temporary dictionary; otherwise a copy (every reading and paraphrase, with learned values) in
// the first member's temporary dictionary, recorded as made from the entry while recording is on.
Entry_EX AddWord(const Dictionary_EX& dictionary, const Entry_EX& entry);

}  // namespace RewritingCompositeDictionary

// The sentence lookup's stack: a composite over one rewriting dictionary for each dictionary.
Dictionary_EX MakeRewritingDictionaryStack(const std::vector<Dictionary_EX>& dictionaries);

}  // namespace ej
