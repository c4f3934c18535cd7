/*
 * Works out which dictionary hits can follow one another in a sentence and how far each can lead.
 * OrderHits sorts the hits and indexes them by start, BuildNextLists stores the possible followers
 * of each hit, and ComputeReach derives from these the furthest position a hit leads to. SortNext
 * and FirstPath then read the lists and reaches, so the three steps must run in that order on the
 * shared state. Hit 0 stands for the head of the sentence; this lets a 0 end a follower list and
 * mean "no hit" in the position index.
 */
#include "classic/analyzer/hit_connections.h"

#include <algorithm>

#include "classic/analyzer/dictionary_pickup.h"

namespace classic {
namespace {

// Orders [first, last) stably by `before`; the short runs a sentence gives are sorted by
// insertion, without the merge sort's buffer.
template <typename Item, typename Before>
void StableSortShort(Item* first, Item* last, Before before) {
  if (last - first > 32) {
    std::stable_sort(first, last, before);
    return;
  }
  // An item moves left just past those it strictly precedes, so equal items keep their order, as
  // with the stable sort above.
  for (Item* k = first + 1; k < last; ++k) {
    const Item item = *k;
    Item* m = k;
    for (; m > first && before(item, *(m - 1)); --m) *m = *(m - 1);
    *m = item;
  }
}

}  // namespace

HitConnections::HitConnections(const MorphologyDictionary& dictionary, AnalysisState& state)
    : dictionary_(dictionary), state_(state) {
  // A name the dictionary lacks gives a negative index, which is raised to 0 before the cast to
  // unsigned.
  headRight_ = static_cast<std::uint16_t>(std::max(0, dictionary.RightIndex("HEAD")));
  unknownRight_ = static_cast<std::uint16_t>(std::max(0, dictionary.RightIndex("UNKWN")));
  static const char* const kOrder[] = {"V",    "ADJ",    "ADJV",   "AUX", "N",   "ADV", "DET",
                                       "PREP", "PREFIX", "SUFFIX", "SYM", "NUM", "CONJ"};
  // Categories outside the list keep 100 and sort behind the named ones, which get 1 for V up to
  // 13 for CONJ.
  priority_.assign(static_cast<std::size_t>(std::max(dictionary.Categories(), 1)), 100);
  for (int i = 0; i < 13; ++i) {
    const int c = dictionary.CategoryIndex(kOrder[i]);
    if (c > 0) priority_[static_cast<std::size_t>(c)] = i + 1;
  }
  symbol_ = dictionary.CategoryIndex("SYM");
  dictionary.FindSpecialTypes(specialTypes_);
}

int HitConnections::Priority(int category) const {
  return category > 0 && static_cast<std::size_t>(category) < priority_.size()
             ? priority_[static_cast<std::size_t>(category)]
             : 100;
}

// Within one start position the longer hit comes first, and equal spans go by category priority,
// so V (1) precedes N (5). Expects hits with the same start to be adjacent already, since it sorts
// such runs and does not reorder the runs themselves. Hit 0 stays in front.
void HitConnections::OrderHits() {
  auto& hits = state_.hits;
  for (std::size_t i = 1; i < hits.size();) {
    std::size_t j = i;
    while (j < hits.size() && hits[j].start == hits[i].start) ++j;
    const auto before = [&](const WordHit& x, const WordHit& y) {
      if (x.end != y.end) return x.end > y.end;
      return Priority(state_.area[static_cast<std::size_t>(x.word)].category) <
             Priority(state_.area[static_cast<std::size_t>(y.word)].category);
    };
    StableSortShort(hits.data() + i, hits.data() + j, before);
    i = j;
  }
  // Comes before the indexing, because it replaces the hit list and so changes the hit numbers.
  MergeRegisteredVerbs();
  const int length = state_.Length();
  state_.positionIndex.assign(static_cast<std::size_t>(length) + 1, 0);
  // Walks backwards so that the last write for a position is its lowest hit number, the start of
  // its run. A position where no hit starts keeps 0.
  for (std::size_t h = hits.size(); h-- > 1;) {
    if (hits[h].start >= 0 && hits[h].start < length)
      state_.positionIndex[static_cast<std::size_t>(hits[h].start)] = static_cast<std::int16_t>(h);
  }
  state_.positionIndex[static_cast<std::size_t>(length)] = -1;
}

// Joins a registered verb with the conjugated forms found over the same span. Each such form is
// replaced by a copy that carries the verb's identity, and the registered verb's own hit is
// dropped. Relies on the order from OrderHits, which puts hits of equal start and end side by
// side. The new hits take the place of the form, so no second sort is needed.
void HitConnections::MergeRegisteredVerbs() {
  auto& hits = state_.hits;
  auto& area = state_.area;
  const auto isSpecial = [&](const WordRecord& w) {
    // A word without a form or type is never special, and zero entries in specialTypes_ match
    // nothing.
    if (w.form <= 0 || w.type <= 0) return false;
    for (int t : specialTypes_) {
      if (t > 0 && w.type == t) return true;
    }
    return false;
  };
  const auto registered = [](const WordRecord& w) { return w.uid == 91 || w.uid == 92; };
  bool any = false;
  for (std::size_t h = 1; h < hits.size() && !any; ++h)
    any = isSpecial(area[static_cast<std::size_t>(hits[h].word)]);
  if (!any) return;
  std::vector<WordHit> merged{hits[0]};
  merged.reserve(hits.size());
  for (std::size_t i = 1; i < hits.size();) {
    std::size_t j = i;
    while (j < hits.size() && hits[j].start == hits[i].start && hits[j].end == hits[i].end) ++j;
    for (std::size_t k = i; k < j; ++k) {
      // Taken by value, since records are added to the same area while it is in use.
      const WordRecord w = area[static_cast<std::size_t>(hits[k].word)];
      // 0 can mean "none found" because hit 0 belongs to no run. The first registered word of the
      // same category is the one used.
      std::size_t verb = 0;
      bool specialOfSameCategory = false;
      for (std::size_t o = i; o < j; ++o) {
        const WordRecord& other = area[static_cast<std::size_t>(hits[o].word)];
        if (other.category != w.category) continue;
        if (verb == 0 && registered(other)) verb = o;
        if (isSpecial(other)) specialOfSameCategory = true;
      }
      if (isSpecial(w) && verb > 0) {
        // The conjugated form of a registered サ変 verb: the verb's identity in the form's shape.
        const auto verbWord = static_cast<std::size_t>(hits[verb].word);
        const bool twoUsages = dictionary_.CategoryName(area[verbWord].category) == "V" &&
                               WordProperty(dictionary_, area, verbWord, "J_SAHEN_CASE_TYPE") == "TI";
        // A verb with two usages yields two copies that differ in uid: if the registered one has
        // 91, the copies get 91 and 92.
        for (int copy = 0; copy < (twoUsages ? 2 : 1); ++copy) {
          if (!area.RoomForWord()) {
            state_.StopForLimit("word records are full");
            // Keeps the form's own hit when there is no room for a copy, so the span does not lose
            // its word.
            merged.push_back(hits[k]);
            break;
          }
          const std::size_t n = area.Add();
          WordRecord& c = area[n];
          // Starts from the form, which supplies the inflection and connection values; the lines
          // below then replace uid, dictionary, lexical and properties with those of the verb. The
          // hit likewise keeps the form's span and ending.
          c = w;
          const WordRecord& v = area[verbWord];
          c.uid = v.uid;
          if (copy == 1) c.uid = static_cast<std::int8_t>(v.uid == 91 ? 92 : 91);
          c.dictionary = v.dictionary;
          c.lexical = v.lexical;
          c.properties = v.properties;
          WordHit hit = hits[k];
          hit.word = static_cast<std::int32_t>(n);
          merged.push_back(hit);
        }
        continue;
      }
      // A registered verb lives on in the copies of its conjugated form.
      if (registered(w) && specialOfSameCategory) continue;
      merged.push_back(hits[k]);
    }
    i = j;
  }
  hits = std::move(merged);
}

// Searches the zero-terminated exception list at `sub` for a connection number. The return value
// says whether the number was listed, and `allowed` is set just in that case: a positive entry
// permits the connection, a negative one forbids it. In a list 12, -7, 0 the number 7 is found and
// forbidden, while 5 returns false and leaves the decision to the next test. A `sub` of 0 means
// there is no list.
bool HitConnections::RightException(std::uint16_t sub, std::uint16_t number, bool* allowed) const {
  if (sub == 0) return false;
  const auto& lists = dictionary_.SubLists();
  for (std::size_t i = sub; i < lists.size() && lists[i] != 0; ++i) {
    if (std::abs(lists[i]) == number) {
      *allowed = lists[i] > 0;
      return true;
    }
  }
  return false;
}

// Tells whether hit b may directly follow hit a. The exception lists are asked first, and the
// first one that names the other word decides: a's right list, b's left list, then the left list
// of b's ending. The connection matrix is consulted only if none does.
bool HitConnections::Connects(std::size_t a, std::size_t b) const {
  const WordHit& ha = state_.hits[a];
  const WordHit& hb = state_.hits[b];
  const WordRecord& wa = state_.area[static_cast<std::size_t>(ha.word)];
  const WordRecord& wb = state_.area[static_cast<std::size_t>(hb.word)];
  const auto& endings = dictionary_.Endings();
  std::uint16_t right = wa.right, rightSub = wa.rightSub;
  // An inflected hit connects through its ending, so the ending's right values replace those of
  // the word.
  if (ha.ending > 0 && static_cast<std::size_t>(ha.ending) < endings.size()) {
    right = endings[static_cast<std::size_t>(ha.ending)].right;
    rightSub = endings[static_cast<std::size_t>(ha.ending)].rightSub;
  }
  bool allowed = false;
  if (RightException(rightSub, wb.left, &allowed)) return allowed;
  if (RightException(wb.leftSub, wa.left, &allowed)) return allowed;
  if (hb.ending > 0 && static_cast<std::size_t>(hb.ending) < endings.size() &&
      RightException(endings[static_cast<std::size_t>(hb.ending)].leftSub, wa.left, &allowed)) {
    return allowed;
  }
  return dictionary_.Connection(right, wb.left) > 0;
}

// `left` is the number the exception lists know the pseudo word by, and `right` is its side in the
// matrix. Used for the sentence head and for an unknown stretch.
bool HitConnections::FollowsPseudo(std::size_t h, std::uint16_t left, std::uint16_t right) const {
  // The test of Connects with the pseudo word as A, which has no exception lists of its own:
  // B's left exception list, then that of B's ending, then the matrix.
  const WordHit& hit = state_.hits[h];
  const WordRecord& w = state_.area[static_cast<std::size_t>(hit.word)];
  bool allowed = false;
  if (RightException(w.leftSub, left, &allowed)) return allowed;
  const auto& endings = dictionary_.Endings();
  if (hit.ending > 0 && static_cast<std::size_t>(hit.ending) < endings.size() &&
      RightException(endings[static_cast<std::size_t>(hit.ending)].leftSub, left, &allowed))
    return allowed;
  return dictionary_.Connection(right, w.left) > 0;
}

// The counterpart of FollowsPseudo, for the sentence end or an unknown stretch after the hit. The
// pseudo word brings no left exceptions, so one list and the matrix decide.
bool HitConnections::PrecedesPseudo(std::size_t h, std::uint16_t left) const {
  const WordHit& hit = state_.hits[h];
  const WordRecord& w = state_.area[static_cast<std::size_t>(hit.word)];
  std::uint16_t right = w.right, rightSub = w.rightSub;
  const auto& endings = dictionary_.Endings();
  if (hit.ending > 0 && static_cast<std::size_t>(hit.ending) < endings.size()) {
    right = endings[static_cast<std::size_t>(hit.ending)].right;
    rightSub = endings[static_cast<std::size_t>(hit.ending)].rightSub;
  }
  bool allowed = false;
  if (RightException(rightSub, left, &allowed)) return allowed;
  return dictionary_.Connection(right, left) > 0;
}

// Appends the list and its closing 0 and returns the offset, or returns -1 and writes nothing when
// they do not fit. The list must not contain hit 0, which would end it early.
std::int32_t HitConnections::Store(const std::vector<std::int16_t>& list) {
  auto& area = state_.nextArea;
  // The area's last entry stays free.
  if (area.size() + list.size() + 1 > AnalysisState::kNextAreaSize - 1) return -1;
  const auto at = static_cast<std::int32_t>(area.size());
  area.insert(area.end(), list.begin(), list.end());
  area.push_back(0);
  return at;
}

std::vector<std::int16_t> HitConnections::List(std::int32_t reference) const {
  std::vector<std::int16_t> list;
  // References up to kEndOfSentenceList are marks and have no followers to list.
  if (reference <= kEndOfSentenceList) return list;
  for (std::size_t i = static_cast<std::size_t>(reference);
       i < state_.nextArea.size() && state_.nextArea[i] != 0; ++i) {
    list.push_back(state_.nextArea[i]);
  }
  return list;
}

// Fills nextList with, for each hit, the offset of its followers in the shared area or one of the
// two marks. Returns false when the area runs full; hits not handled by then keep kEmptyList.
bool HitConnections::BuildNextLists() {
  // With three entries in place, the first stored list begins at offset 3.
  state_.nextArea = {0, -1, 0};
  const std::size_t count = state_.hits.size();
  state_.nextList.assign(count, kEmptyList);
  const int length = state_.Length();
  const bool sentenceMode = state_.mode == AnalysisMode::kSentence;
  // The hits starting at p: [first, end) of the ordered hits.
  const auto startingAt = [&](int p, std::size_t* first) -> std::size_t {
    *first = 0;
    // Leaves an empty range, 0 to 0, for positions outside the sentence or without hits, so the
    // loops below do nothing.
    if (p < 0 || p >= length) return 0;
    const std::int16_t at = state_.positionIndex[static_cast<std::size_t>(p)];
    if (at <= 0) return 0;
    std::size_t k = static_cast<std::size_t>(at);
    *first = k;
    while (k < count && state_.hits[k].start == p) ++k;
    return k;
  };
  std::vector<std::int16_t> head;
  std::size_t first = 0;
  const std::size_t headEnd = startingAt(0, &first);
  for (std::size_t i = first; i < headEnd; ++i) {
    // Outside sentence mode the text need not be a whole sentence here: the tests against head and
    // end are skipped and any hit at position 0 may begin.
    if (!sentenceMode || FollowsPseudo(i, kHeadLeft, headRight_))
      head.push_back(static_cast<std::int16_t>(i));
  }
  bool fits = true;
  if (!head.empty()) {
    const std::int32_t at = Store(head);
    fits = at >= 0;
    state_.nextList[0] = std::max(at, 0);
  }
  for (std::size_t h = 1; h < count && fits; ++h) {
    const int p = state_.hits[h].end;
    if (p >= length) {
      state_.nextList[h] = (sentenceMode && !PrecedesPseudo(h, kEndLeft)) ? kEmptyList : kEndOfSentenceList;
      continue;
    }
    // Written straight into the area, which keeps its last entry free.
    auto& area = state_.nextArea;
    const auto at = static_cast<std::int32_t>(area.size());
    std::size_t k = 0;
    const std::size_t end = startingAt(p, &k);
    for (; k < end; ++k) {
      if (Connects(h, k)) area.push_back(static_cast<std::int16_t>(k));
    }
    // Nothing connected, so nothing was written and the hit keeps kEmptyList.
    if (area.size() == static_cast<std::size_t>(at)) continue;
    // The followers are already in the area when the limit is tested, so a list that leaves no
    // room for its closing 0 is cut off again.
    if (area.size() + 1 > AnalysisState::kNextAreaSize - 1) {
      area.resize(static_cast<std::size_t>(at));
      fits = false;
      break;
    }
    area.push_back(0);
    state_.nextList[h] = at;
  }
  if (!fits) state_.StopForLimit("next_chk: next[] is too many");
  return fits;
}

// `position` counts two-byte characters, so position 3 reads bytes 6 and 7. A position at or past
// the end of the text gives true.
bool HitConnections::CanBeginWord(std::string_view s, int position) {
  const std::size_t at = static_cast<std::size_t>(position) * 2;
  if (at + 1 >= s.size()) return true;
  const auto b1 = static_cast<unsigned char>(s[at]), b2 = static_cast<unsigned char>(s[at + 1]);
  if (b1 == 0xA1 && ((b2 >= 0xB3 && b2 <= 0xB9) || b2 == 0xBC)) return false;
  if (b1 == 0xA4 || b1 == 0xA5) {
    // The two rows share this list of refused second bytes; 0xA5 has two more, tested below.
    for (unsigned char small : {0xA1, 0xA3, 0xA5, 0xA7, 0xA9, 0xC3, 0xE3, 0xE5, 0xE7, 0xEE, 0xF3}) {
      if (b2 == small) return false;
    }
  }
  return !(b1 == 0xA5 && (b2 == 0xF5 || b2 == 0xF6));
}

// Gives each hit the furthest position that a chain of followers starting with it can get to, 0 if
// it leads nowhere usable. Followers start where a hit ends and therefore stand later in the
// ordered hits, so going from last to first finds their reach already known.
void HitConnections::ComputeReach() {
  const std::size_t count = state_.hits.size();
  const int length = state_.Length();
  state_.reach.assign(count, 0);
  const auto deadEnd = [&](std::size_t h) -> std::int16_t {
    if (h == 0) return 0;
    const WordHit& hit = state_.hits[h];
    const bool symbol = state_.area[static_cast<std::size_t>(hit.word)].category == symbol_;
    // A hit without usable followers still counts up to its own end if an unknown word may come
    // next. The character there must be able to begin a word, unless the hit is a symbol.
    if (PrecedesPseudo(h, kUnknownLeft) && (CanBeginWord(state_.sentence, hit.end) || symbol)) return hit.end;
    return 0;
  };
  for (std::size_t h = count; h-- > 0;) {
    const std::int32_t list = state_.nextList[h];
    if (h > 0 && state_.hits[h].end >= length) {
      state_.reach[h] = list == kEndOfSentenceList ? static_cast<std::int16_t>(length) : 0;
    } else if (list == kEmptyList) {
      state_.reach[h] = deadEnd(h);
    } else {
      std::int16_t best = 0;
      const auto& area = state_.nextArea;
      for (std::size_t i = static_cast<std::size_t>(std::max(list, 0));
           list > kEndOfSentenceList && i < area.size() && area[i] != 0; ++i)
        best = std::max(best, state_.reach[static_cast<std::size_t>(area[i])]);
      if (list == kEndOfSentenceList) best = static_cast<std::int16_t>(length);
      // Followers that all have reach 0 are no better than none, so the hit is judged as a dead
      // end.
      state_.reach[h] = best == 0 ? deadEnd(h) : best;
    }
  }
}

std::vector<std::int16_t> HitConnections::SortNext(int target, std::int32_t reference) const {
  return SortList(target, List(reference));
}

std::vector<std::int16_t> HitConnections::SortList(int target, std::vector<std::int16_t> list) const {
  SortInPlace(target, list);
  return list;
}

// Removes the hits that do not reach the target and orders the rest by end, then by the end of
// their continuation, then by reach, largest first. Hits ending at 3, 3 and 2 with continuations
// 4, 6 and 8 come out as second, first, third. Full ties keep their order in the list.
void HitConnections::SortInPlace(int target, std::vector<std::int16_t>& list) const {
  const int length = state_.Length();
  // A target below 1 counts as 1, so hits with reach 0 are dropped whatever the caller asks for.
  int t = target < 1 ? 1 : target;
  std::erase_if(list, [&](std::int16_t k) { return state_.reach[static_cast<std::size_t>(k)] < t; });
  if (list.size() < 2) return;
  // Each hit's first continuation that reaches the target, read once before the ordering.
  const auto continuation = [&](std::int16_t k) -> int {
    const std::int32_t next = state_.nextList[static_cast<std::size_t>(k)];
    if (next == kEndOfSentenceList) return length;
    if (next <= kEndOfSentenceList) return 0;
    const auto& area = state_.nextArea;
    for (std::size_t i = static_cast<std::size_t>(next); i < area.size() && area[i] != 0; ++i) {
      const auto c = static_cast<std::size_t>(area[i]);
      if (state_.reach[c] >= t) return state_.hits[c].end;
    }
    return 0;
  };
  // A buffer kept between calls; although the method is const, two threads must not sort through
  // the same object at once.
  std::vector<SortKey>& keys = sortKeys_;
  keys.clear();
  for (std::int16_t k : list) {
    keys.push_back({k, state_.hits[static_cast<std::size_t>(k)].end, continuation(k),
                    state_.reach[static_cast<std::size_t>(k)]});
  }
  const auto before = [](const SortKey& y, const SortKey& x) {
    if (y.end != x.end) return y.end > x.end;
    if (y.continuation != x.continuation) return y.continuation > x.continuation;
    return y.reach > x.reach;
  };
  StableSortShort(keys.data(), keys.data() + keys.size(), before);
  for (std::size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].hit;
}

// Follows the first choice at each step, without going back, and returns the segments from left to
// right. A stretch no word covers becomes a segment with hit -1.
std::vector<HitConnections::Segment> HitConnections::FirstPath() const {
  std::vector<Segment> path;
  const int length = state_.Length();
  if (length == 0 || state_.nextList.empty()) return path;
  // Aiming at the head's own reach leaves just the beginnings that lead as far as possible.
  std::vector<std::int16_t> list = SortNext(state_.reach[0], state_.nextList[0]);
  bool end = false;
  int position = 0;
  while (!end && position < length) {
    if (list.empty()) {
      // Restart where the sentence stands: words that reach on, else an unknown stretch up to
      // the next place a word may follow one.
      std::vector<std::int16_t> here;
      int best = 0;
      for (std::size_t k = 1; k < state_.hits.size(); ++k) {
        if (state_.hits[k].start == position && state_.reach[k] > 0) {
          here.push_back(static_cast<std::int16_t>(k));
          best = std::max<int>(best, state_.reach[k]);
        }
      }
      if (!here.empty()) {
        // `best` is the largest reach among these hits, so at least one survives the filter and
        // the next round can move on.
        list = SortList(best, here);
        continue;
      }
      int q = position + 1;
      std::vector<std::int16_t> followers;
      for (; q < length; ++q) {
        for (std::size_t k = 1; k < state_.hits.size(); ++k) {
          if (state_.hits[k].start == q && state_.reach[k] > 0 &&
              FollowsPseudo(k, kUnknownLeft, unknownRight_)) {
            followers.push_back(static_cast<std::int16_t>(k));
          }
        }
        if (!followers.empty()) break;
      }
      // The stretch is at least one character long, so the loop advances. From position 4 with the
      // first follower at 6 it is 4 to 6; with no follower it runs to the end of the sentence.
      path.push_back({-1, position, q});
      position = q;
      list = followers;
      if (!followers.empty()) {
        std::stable_sort(list.begin(), list.end(), [&](std::int16_t y, std::int16_t x) {
          return state_.hits[static_cast<std::size_t>(y)].end > state_.hits[static_cast<std::size_t>(x)].end;
        });
      }
      continue;
    }
    const std::int16_t first = list.front();
    const WordHit& hit = state_.hits[static_cast<std::size_t>(first)];
    path.push_back({first, hit.start, hit.end});
    position = hit.end;
    const std::int32_t next = state_.nextList[static_cast<std::size_t>(first)];
    if (next == kEndOfSentenceList) {
      end = true;
    } else {
      // The reach of the chosen hit becomes the next target, which holds the path to the chain
      // that gave that reach. A dead end yields an empty list and leads to the restart above.
      list = SortNext(state_.reach[static_cast<std::size_t>(first)], next);
    }
  }
  return path;
}

}  // namespace classic
