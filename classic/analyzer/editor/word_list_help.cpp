/*
 * Maps the window's commands and the registration dialogs to help topic numbers through two
 * independent lookups that hold no state. Both give the same topic for the same kind of word, so a
 * change to one number usually needs the other switch changed too.
 */
#include "classic/analyzer/editor/word_list_help.h"

#include "classic/analyzer/record_codec.h"

namespace classic {

int WordListMenuTopic(int command) {
  switch (command) {
    case 145:
      return 404;
    case 140:
      return 406;
    case 143:
      return 408;
    case 144:
      return 410;
    case 141:
      return 412;
    case 104:
      return 414;
    case 168:
      return 416;
    case 150:
      return 418;
    case 130:
      return 424;
    case 139:
      return 426;
    case 131:
      return 428;
    case 132:
      return 430;
    case 133:
      return 432;
    case 134:
      return 434;
    case 135:
      return 436;
    case 136:
      return 438;
    case 137:
      return 440;
    case 138:
      return 442;
    case 151:
      return 446;
    case 152:
      return 448;
    case 158:
      return 450;
    case 159:
      return 444;
    case 179:
      return 480;
    case 180:
      return 482;
    case 178:
      return 0;
    default:
      // The ranges 400 to 410 and the ids 420 and 421 share one topic; 415, for example, falls
      // between them and yields -1.
      if ((command >= 400 && command <= 410) || command == 420 || command == 421) return 452;
      return -1;
  }
}

int RegistrationTopic(int wordClass, bool sahen, int continuativeOf, bool defaults) {
  // The defaults form is decided first, so its topic wins whatever class the form carries.
  if (defaults) return 482;
  switch (wordClass) {
    case kNoun:
    case kSahenNoun:
      return sahen || wordClass == kSahenNoun ? 426 : 424;
    case kVerb:
    case kSahenVerb:
      return sahen || wordClass == kSahenVerb ? 426 : 428;
    case kAdjective:
      return 430;
    case kAdjectivalNoun:
      return 432;
    case kAdverb:
      // An adverb derived from an adjective or adjectival noun gets the topic of that class; any
      // other value of continuativeOf gives the plain adverb topic.
      return continuativeOf == kAdjective ? 430 : continuativeOf == kAdjectivalNoun ? 432 : 434;
    case kDeterminer:
      return 436;
    case kConjunction:
      return 438;
    case kPrefix:
      return 440;
    case kCounter:
      return 442;
    default:
      return kWordListTopic;
  }
}

}  // namespace classic
