/*
 * Builds stacks of rewriting dictionaries and traces entries between a stack and its sources. An
 * entry's place is found by comparing its dictionary with each member's base and temporary
 * dictionary; derived entries then lead back to base entries through the member's recorded pairs.
 * A lookup takes the pair map when it starts, so recording must be switched on before the searches
 * whose entries SourceEntry should resolve.
 */
#include "engine/lookup/stack/rewriting_composite_dictionary.h"

#include "engine/dictionary/model/model_exceptions.h"
#include "engine/lookup/derived/pseudo_entries.h"
#include "engine/lookup/reading_copy/reading_copy.h"

namespace ej {
namespace {

std::vector<Dictionary_EX> Wrapped(const std::vector<Dictionary_EX>& dictionaries) {
  std::vector<Dictionary_EX> members;
  members.reserve(dictionaries.size());
  for (const Dictionary_EX& d : dictionaries) members.push_back(RewritingDictionary_EX(d));
  return members;
}

// Also throws for a stack from MakeRewritingDictionaryStack: its members are rewriting
// dictionaries, but its rep is the plain composite without the recording switch.
RewritingCompositeDictionaryRep_XX& StackOf(const Dictionary_EX& dictionary) {
  auto* rep = dynamic_cast<RewritingCompositeDictionaryRep_XX*>(dictionary.GetRep());
  if (rep == nullptr) throw NotSupportedOnDictionary<Dictionary_EX>(dictionary);
  return *rep;
}

bool SameRep(const Dictionary_EX& a, const Dictionary_EX& b) { return a.GetRep() == b.GetRep(); }

}  // namespace

// The unchecked cast relies on the members having been made by Wrapped; a stack built from other
// handles would break it. The index must be below Members().size().
RewritingDictionary_EX_Rep* RewritingCompositeDictionaryRep_XX::Member(std::size_t index) const {
  return static_cast<RewritingDictionary_EX_Rep*>(Members()[index].GetRep());
}

namespace RewritingCompositeDictionary {

Dictionary_EX Create(const std::vector<Dictionary_EX>& dictionaries) {
  Dictionary_EX stack(new RewritingCompositeDictionaryRep_XX(Wrapped(dictionaries)));
  SetOption(stack, false);
  return stack;
}

void SetOption(const Dictionary_EX& dictionary, bool on) {
  RewritingCompositeDictionaryRep_XX& stack = StackOf(dictionary);
  stack.SetRecording(on);
  for (std::size_t i = 0; i < stack.Members().size(); ++i) {
    if (on) {
      stack.Member(i)->StartRecording();
    } else {
      stack.Member(i)->StopRecording();
    }
  }
}

Entry_EX SourceEntry(const Dictionary_EX& dictionary, const Entry_EX& entry) {
  RewritingCompositeDictionaryRep_XX& stack = StackOf(dictionary);
  Dictionary_EX owner;
  entry.GetDictionary(owner);
  for (std::size_t i = 0; i < stack.Members().size(); ++i) {
    RewritingDictionary_EX_Rep* member = stack.Member(i);
    if (SameRep(owner, member->Base())) return entry;
    if (SameRep(owner, member->Temporary())) {
      // The map is null while recording is off, and then a derived entry is its own answer.
      if (const auto& map = member->Map()) {
        auto found = map->find(entry);
        if (found != map->end()) return found->second;
      }
      return entry;
    }
  }
  return entry;
}

Entry_EX AddWord(const Dictionary_EX& dictionary, const Entry_EX& entry) {
  RewritingCompositeDictionaryRep_XX& stack = StackOf(dictionary);
  Dictionary_EX owner;
  entry.GetDictionary(owner);
  for (std::size_t i = 0; i < stack.Members().size(); ++i) {
    RewritingDictionary_EX_Rep* member = stack.Member(i);
    if (SameRep(owner, member->Base()) || SameRep(owner, member->Temporary())) return entry;
  }
  // Without a member there is no temporary dictionary to hold a copy.
  if (stack.Members().empty()) return entry;
  RewritingDictionary_EX_Rep* first = stack.Member(0);
  Entry_EX copy = first->Temporary().AddEntry(entry.Headword());
  for (auto readings = entry.FinePOSes(); !readings.AtEnd(); readings.Advance()) {
    const FinePOS_EX reading = readings.Current();
    FinePOS_EX made = CopyFinePOSReading(reading, copy);
    // The iterator only runs forward, so the paraphrases are collected before being walked
    // backwards. A, B, C are copied as C, B, A, and the list grows from C to B C to A B C.
    std::vector<Paraphrase_EX> paraphrases;
    for (auto it = reading.Paraphrases(); !it.AtEnd(); it.Advance()) paraphrases.push_back(it.Current());
    // New paraphrases go first: copy from the last so that the copy keeps the order.
    for (auto p = paraphrases.rbegin(); p != paraphrases.rend(); ++p) CopyParaphraseReading(*p, made);
  }
  // Lets SourceEntry lead from the copy back to the caller's entry, just as for entries derived by
  // a search.
  if (const auto& map = first->Map()) map->emplace(copy, entry);
  return copy;
}

}  // namespace RewritingCompositeDictionary

// Returning the base handle type loses nothing, as CompositeDictionary_EX adds no data of its own.
Dictionary_EX MakeRewritingDictionaryStack(const std::vector<Dictionary_EX>& dictionaries) {
  return CompositeDictionary_EX(Wrapped(dictionaries));
}

}  // namespace ej
