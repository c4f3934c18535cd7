// Fuzz target of the lexicon import: damaged EDICT bytes (first byte even) or WordNet database
// lines and sense counts, IPADIC rows and FreeDict text (first byte odd) go through the readers,
// the EDICT bytes also as proper names (ENAMDICT's form) merged into the imported lexicon, and
// whatever the import makes of them must be lexicon source that the compiler takes without a
// diagnostic.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "dictc/engine_resolver.h"
#include "lexicon/core_coverage.h"
#include "lexicon/edict_file.h"
#include "lexicon/edict_inversion.h"
#include "lexicon/freedict.h"
#include "lexicon/lex_emitter.h"
#include "lexicon/person_names.h"
#include "lexicon/word_costs.h"
#include "lexicon/wordnet.h"

namespace {

// Builds the fixed word database used for the whole run by inputs with an even first byte. Only
// apple and eat have a data line under the offset their index line names; the other index lines
// point at offsets with no data.
lexicon::WordNet SmallWordNet() {
  using lexicon::WordNetPos;
  lexicon::WordNet wn;
  wn.AddIndex(WordNetPos::kNoun, "apple n 1 0 1 0 07739125\nhidden n 1 0 1 0 1\nput n 1 0 1 0 2\n");
  wn.AddData(WordNetPos::kNoun, "07739125 13 n 01 apple 0 000 | fruit\n");
  wn.AddIndex(WordNetPos::kVerb, "eat v 1 0 1 0 01168468\nhide v 1 0 1 0 5\nput v 1 0 1 0 6\n");
  // The frame list after 000 starts with its count, 02: frames 8 and 2, each with word number 00,
  // which means the whole synset.
  wn.AddData(WordNetPos::kVerb, "01168468 34 v 01 eat 0 000 02 + 08 00 + 02 00 | eat\n");
  wn.AddExceptions(WordNetPos::kVerb, "ate eat\neaten eat\nhid hide\nhidden hide\n");
  wn.AddIndex(WordNetPos::kAdj, "quiet a 1 0 1 0 1\n");
  wn.AddIndex(WordNetPos::kAdv, "quickly r 1 0 1 0 1\n");
  return wn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The zero-size return above keeps size - 1 from wrapping. A size of 1 gives an empty view,
  // which still goes through the chosen path.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    lexicon::WordNet wn;
    for (auto pos : {lexicon::WordNetPos::kNoun, lexicon::WordNetPos::kVerb}) {
      wn.AddIndex(pos, bytes);
      wn.AddData(pos, bytes);
      wn.AddExceptions(pos, bytes);
    }
    wn.AddSenseCounts(bytes);
    (void)wn.Valency("eat");
    (void)wn.NounFile("apple");
    (void)wn.Senses(lexicon::WordNetPos::kNoun, "apple");
    (void)wn.TagCount(lexicon::WordNetPos::kVerb, "eat");
    lexicon::WordCosts costs;
    costs.AddCsv(bytes);
    (void)costs.Cost(lexicon::WordClass::kNoun, "apple");
    lexicon::FreeDict freedict;
    freedict.AddText(bytes);
    (void)freedict.Sense("apple", lexicon::Family::kNoun, "\xe6\x9e\x97\xe6\xaa\x8e");
    (void)freedict.Sense("quiet", lexicon::Family::kAdj, "x");
    // No result is checked on this path, so an input fails here only by crashing or hanging.
    return 0;
  }
  // The three tables are built on the first even input and reused as const, so no input can change
  // them for the next.
  static const lexicon::WordNet wn = SmallWordNet();
  static const lexicon::WordCosts costs = [] {
    lexicon::WordCosts c;
    // The surface is the same bytes as the first translation of apple in the FreeDict text below,
    // so cost 4000 and that translation meet on one word.
    c.AddCsv("\xe6\x9e\x97\xe6\xaa\x8e,1,1,4000,\xe5\x90\x8d\xe8\xa9\x9e,*,*,*,*,*,x,x,x\n");
    // トム as a person's name
    c.AddCsv(
        "\xe3\x83\x88\xe3\x83\xa0,1,1,4581,\xe5\x90\x8d\xe8\xa9\x9e,"
        "\xe5\x9b\xba\xe6\x9c\x89\xe5\x90\x8d\xe8\xa9\x9e,"
        "\xe4\xba\xba\xe5\x90\x8d,*,*,*,x,x,x\n");
    return c;
  }();
  static const lexicon::FreeDict freedict = [] {
    lexicon::FreeDict d;
    d.AddText(
        "apple //\xcb\x88\xc3\xa6p.\xc9\x99l// <n>\n1. \xe6\x9e\x97\xe6\xaa\x8e, "
        "\xe3\x82\x8a\xe3\x82\x93\xe3\x81\x94\nfruit\n");
    return d;
  }();
  lexicon::EdictInversion inversion(wn, &lexicon::StorableJapanese, &costs, &freedict);
  lexicon::ReadEdict(bytes, [&](const lexicon::EdictEntry& e) { inversion.Add(e); });
  lexicon::EnglishLexicon lex = inversion.Finish(6);
  lexicon::PersonNames names;
  names.AddText(bytes);
  // Merging needs the finished lexicon, so names meet the words already made from the same bytes.
  // The predicate is true for Apple alone.
  names.MergeInto(lex, costs, &freedict, [](const std::string& headword) { return headword == "Apple"; });
  std::ostringstream out;
  lexicon::EmitLexicon(lex, wn, lexicon::CoreCoverage{}, out);
  dictc::EngineLexResolver resolver;
  auto compiled = dictc::CompileLexicon(out.str(), resolver);
  // The whole source is printed after the first error, so the reported line can be looked up in
  // it.
  if (!compiled.errors.empty()) {
    std::fprintf(stderr, "%d: %s\n%s", compiled.errors[0].line, compiled.errors[0].message.c_str(),
                 out.str().c_str());
    std::abort();
  }
  return 0;
}
