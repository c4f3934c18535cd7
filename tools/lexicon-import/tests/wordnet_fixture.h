// A WordNet of a dozen lemmas, in the database's own line formats.
#pragma once

#include "lexicon/wordnet.h"

namespace lexicon::testing {

// Builds a small in-memory WordNet from literal rows. Index rows list each lemma's synset offsets,
// data rows describe the synsets at those offsets, and exception rows lead irregular forms to
// their bases. Nouns and verbs get all three kinds, adjectives and adverbs only index rows.
inline WordNet FixtureWordNet() {
  WordNet wn;
  // The indented first row imitates the licence text heading the real files. Of apple's two
  // offsets, only 07739125 has a data row.
  wn.AddIndex(WordNetPos::kNoun,
              "  1 This software and database is being provided\n"
              "apple n 2 1 @ 2 1 07739125 12633994\n"
              "child n 1 0 1 0 09917593\n"
              "post_office n 1 1 @ 1 0 08356074\n"
              "quiet n 1 0 1 0 04981139\n");
  wn.AddData(WordNetPos::kNoun,
             "07739125 13 n 01 apple 0 000 | fruit with red or yellow skin\n"
             "09917593 18 n 01 child 0 000 | a young person\n"
             "08356074 06 n 01 post_office 0 000 | a building\n"
             "04981139 07 n 01 quiet 0 000 | silence\n");
  wn.AddExceptions(WordNetPos::kNoun, "children child\n");
  wn.AddIndex(WordNetPos::kVerb,
              "eat v 1 0 1 1 01168468\n"
              "open v 2 0 2 0 01346003 01346804\n"
              "go v 1 0 1 0 01835496\n"
              "lie v 1 0 1 0 01547001\n"
              "depend v 1 0 1 0 02664769\n"
              "stop v 1 0 1 0 01860795\n"
              "sing v 1 0 1 0 01729431\n"
              "singe v 1 0 1 0 00379440\n");
  // Each "+ frame word" group ends in a word number, 00 meaning the whole synset: in 01547001
  // frame 02 belongs to lie alone and frame 08 to prevaricate.
  wn.AddData(WordNetPos::kVerb,
             "01168468 34 v 01 eat 0 001 @ 01157517 v 0000 02 + 08 00 + 02 00 | take in food\n"
             "01346003 35 v 01 open 0 000 01 + 08 00 | cause to open\n"
             "01346804 30 v 01 open 0 000 01 + 01 00 | become open\n"
             "01835496 38 v 01 go 0 000 01 + 02 00 | move\n"
             "01547001 35 v 02 lie 0 prevaricate 0 000 02 + 02 01 + 08 02 | be lying\n"
             "02664769 42 v 01 depend 0 000 01 + 22 00 | be contingent\n"
             "01860795 38 v 01 stop 0 000 01 + 01 00 | come to a halt\n"
             "01729431 36 v 01 sing 0 000 01 + 02 00 | produce tones with the voice\n"
             "00379440 30 v 01 singe 0 000 01 + 08 00 | burn superficially\n");
  // One form may have several bases: singing gives sing and singe, both indexed above, while begin
  // has no index row.
  wn.AddExceptions(WordNetPos::kVerb,
                   "ate eat\neaten eat\nbegan begin\nbegun begin\nbeginning begin\ngone go\nwent go\nlain "
                   "lie\nlay lie\nstopped stop\nstopping stop\nsang sing\nsung sing\nsinging sing singe\n");
  // quiet is also a noun above, so its part of speech is ambiguous.
  wn.AddIndex(WordNetPos::kAdj, "quiet a 1 0 1 0 01918984\ntall a 1 0 1 0 02385102\n");
  wn.AddIndex(WordNetPos::kAdv, "quickly r 1 0 1 0 00085811\n");
  return wn;
}

}  // namespace lexicon::testing
