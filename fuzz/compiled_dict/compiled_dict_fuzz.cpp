// Fuzz target of the compiled dictionary reader: any bytes, opened as a dictionary and walked
// through every reading operation, must either work or raise CorruptDictionary.
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/facilities/word_facilities.h"
#include "fuzz/driver/memory_file.h"

namespace {

// Opens the fuzz input as a dictionary from an in-memory file and drives the reader over it, first
// from entries down to paraphrases, then through lookups of fixed keys and the word-list
// interfaces. The results are dropped, since only a crash or an exception other than
// CorruptDictionary counts as a failure.
void Walk(ej::Dictionary_EX& d) {
  using namespace ej;
  int budget = 2000;  // bounds the work on inputs that hold huge counts
  // The nested loops share one budget. With no CFs, 2000 paraphrases under the first fine POS
  // bring it to 0, and the enclosing loops then step it to -1 and -2 on their way out, so the
  // tests need > 0 rather than != 0.
  for (auto it = d.Begin(); !it.AtEnd() && budget > 0; it.Advance(), --budget) {
    Entry_EX e = it.Current();
    e.Headword();
    for (auto r = e.FinePOSes(); !r.AtEnd() && budget > 0; r.Advance(), --budget) {
      FinePOS_EX fp = r.Current();
      EntryRep_EX& rep = *fp.Rep();
      RecordPosition pos = fp.Position();
      rep.POSCode(pos);
      FormStringSet forms;
      rep.FormStrings(forms, pos);
      fp.CodePairs();
      fp.BaseFinePOS();
      for (auto c = fp.CFs(); !c.AtEnd() && budget > 0; c.Advance(), --budget) c.Current().Entry().Headword();
      for (auto p = fp.Paraphrases(); !p.AtEnd() && budget > 0; p.Advance(), --budget) {
        Paraphrase_EX para = p.Current();
        RecordPosition pp = para.Position();
        rep.ParaphraseText(pp);
        rep.ParaphraseSecondText(pp);
        SemanticSlot slots[3];
        rep.SemanticSlots(slots, pp);
        DomainWordPair pair;
        rep.ParaphraseValuePair(pair, pp);
        para.FinePOS();
      }
    }
  }
  for (const char* key : {"a", "the", "look forward", "zz", ""}) {
    for (auto it = d.Lookup(key); !it.AtEnd(); it.Advance()) it.Current().Headword();
    // A separate cap for each key, so prefix lookups still run after the walk has used up its
    // budget.
    int n = 100;
    for (auto it = d.LookupPrefix(key); !it.AtEnd() && n > 0; it.Advance(), --n) it.Current().Headword();
  }
  if (auto* idioms = d.GetAlmightyIdiomInterface())
    for (int i = 0; i < 8; ++i) idioms->IdiomList(i);
  if (auto* g = d.GetGrammaticalFormWordsInterface()) g->IsGrammaticalFormWord("the");
  if (auto* l = d.GetCannotEndSentInterface()) l->CannotEndSent("Mr.");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fd = fuzz_support::MemoryFileWithBytes("compiled-dict-fuzz", data, size);
  if (fd < 0) return 0;
  try {
    ej::Dictionary_EX d = ej::OpenCompiledDictionary(fd);  // owns fd from here
    // An exception from Walk must stop here, because d owns the descriptor and the outer handler
    // would close it a second time. That handler serves a failed open, where d was never
    // constructed.
    try {
      Walk(d);
    } catch (const ej::CorruptDictionary&) {
    }
  } catch (const ej::CorruptDictionary&) {
    ::close(fd);
  }
  return 0;
}
