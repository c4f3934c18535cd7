// F1's topics: each menu item of the word list window, and each registration dialog by what it
// shows.
#include "classic/analyzer/editor/word_list_help.h"

#include <gtest/gtest.h>

#include "classic/analyzer/record_codec.h"

namespace classic {
namespace {

// Both tables pin the topic numbers themselves, so renumbering a help topic means changing the
// matching rows here.
TEST(WordListHelp, MenuItemsAndDialogsHaveTheirTopics) {
  // Ids 400, 410, 420 and 421 share topic 452. Id 178 gives 0 while 411, 105 and 0 give -1, so the
  // two results must stay distinct.
  const std::pair<int, int> items[] = {
      {145, 404}, {140, 406}, {143, 408}, {144, 410}, {141, 412}, {104, 414}, {168, 416}, {150, 418},
      {130, 424}, {139, 426}, {131, 428}, {132, 430}, {133, 432}, {134, 434}, {135, 436}, {136, 438},
      {137, 440}, {138, 442}, {151, 446}, {152, 448}, {158, 450}, {159, 444}, {179, 480}, {180, 482},
      {400, 452}, {410, 452}, {420, 452}, {421, 452}, {178, 0},   {411, -1},  {105, -1},  {0, -1}};
  for (auto [id, topic] : items) EXPECT_EQ(WordListMenuTopic(id), topic) << id;
  // The flags outrank the word class: a noun has topic 424, but 426 with sahen set and 482 with
  // defaults set. An adverb with continuativeOf set takes the topic of that class, so kAdjective
  // gives 430 instead of 434.
  const struct {
    int wordClass;
    bool sahen;
    int continuativeOf;
    bool defaults;
    int topic;
  } dialogs[] = {
      {kNoun, false, 0, false, 424},
      {kNoun, true, 0, false, 426},
      {kNoun, false, 0, true, 482},
      {kSahenNoun, false, 0, false, 426},
      {kVerb, false, 0, false, 428},
      {kVerb, true, 0, false, 426},
      {kSahenVerb, false, 0, false, 426},
      {kAdjective, false, 0, false, 430},
      {kAdjectivalNoun, false, 0, false, 432},
      {kAdverb, false, 0, false, 434},
      {kAdverb, false, kAdjective, false, 430},
      {kAdverb, false, kAdjectivalNoun, false, 432},
      {kDeterminer, false, 0, false, 436},
      {kConjunction, false, 0, false, 438},
      {kPrefix, false, 0, false, 440},
      {kCounter, false, 0, false, 442},
  };
  for (const auto& d : dialogs)
    EXPECT_EQ(RegistrationTopic(d.wordClass, d.sahen, d.continuativeOf, d.defaults), d.topic) << d.wordClass;
}

}  // namespace
}  // namespace classic
