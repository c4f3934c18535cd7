/*
 * Holds the open dictionaries and the hits of the latest search over them. SearchHeadwords walks
 * the dictionaries in the order they were opened, passes each candidate through Displayed, then
 * sorts, removes repeats and cuts the list. NextHit steps through the hits with a cursor, while
 * DetailOfHit formats one by its index. MatchNext drives all three to hand out one detail text per
 * call. A new search discards the earlier hits.
 */
#include "lexicon/dictionary_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/compiled/compiled_format.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/dictionary/user/ud_statistics.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "lexicon/detail_text.h"
#include "lexicon/display_symbols.h"
#include "lexicon/headword_pattern.h"
#include "lexicon/reading_copy.h"
#include "platform/files/buffered_file.h"
#include "platform/files/native_path.h"

namespace vzlexicon {

namespace {

constexpr ej::GrammarCode kPrnSymbol = 33;
constexpr int kMatchHits = 10;

std::string Lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return s;
}

// Display order: ASCII letters without case; then lower case before capitals; then hits of
// dictionaries with higher kind codes (rebuilt, user, compiled) first.
bool HitOrder(const ej::Entry_EX& a, const ej::Entry_EX& b) {
  const std::string ha = a.Headword(), hb = b.Headword();
  const std::string la = Lowered(ha), lb = Lowered(hb);
  if (la != lb) return la < lb;
  // The reversed comparison puts small letters first, since they have the higher ASCII codes:
  // "polish" comes before "Polish".
  if (ha != hb) return hb < ha;
  // Compared as unsigned 16-bit values, the same form as the keys of `kindTable_`, so a negative
  // code ranks above the positive ones.
  return static_cast<uint16_t>(KindCodeOf(b)) < static_cast<uint16_t>(KindCodeOf(a));
}

int HeadwordWordCount(const std::string& headword) {
  return 1 + static_cast<int>(std::count(headword.begin(), headword.end(), ' '));
}

// Headwords of more than two words show only readings with the codes kN and kPrnSymbol; shorter
// ones show every visible reading whose symbol has a display name.
bool ReadingIsShown(const ej::FinePOS_EX& r, int words) {
  ej::EntryRep_EX* rep = r.Rep();
  if (rep->FinePOSHidden(r.Position())) return false;
  const auto code = static_cast<ej::GrammarCode>(rep->POSCode(r.Position()));
  if (!IsDisplaySymbolName(ej::GrammarSymbolName(code))) return false;
  return code == ej::sym::kN || code == kPrnSymbol || words <= 2;
}

}  // namespace

ej::DictionaryKindCode KindCodeOf(const ej::Entry_EX& entry) {
  ej::Dictionary_EX d;
  entry.GetDictionary(d);
  return d.IsNull() ? 0 : d.KindCode();
}

DictionarySet& DictionarySet::Instance() {
  static DictionarySet set;
  return set;
}

DictionarySet::DictionarySet() : scratch_(ej::CreateTemporaryDictionary()) {}

bool DictionarySet::OpenDictionaryFile(const std::string& path) {
  const auto native = platform::files::NativePath(path);
  if (!native) return false;
  const int fd = platform::files::OpenRegularFile(native->c_str(), O_RDONLY);
  if (fd < 0) return false;
  char magic[ej::compiled::kMagicSize];
  // pread leaves the file position at the start for the opener that gets the descriptor next. A
  // file shorter than the magic is refused.
  if (::pread(fd, magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic)) {
    ::close(fd);
    return false;
  }
  const bool compiled =
      std::memcmp(magic, ej::compiled::kMagicText, std::strlen(ej::compiled::kMagicText)) == 0;
  try {
    ej::Dictionary_EX d;
    if (compiled) {
      try {
        d = ej::OpenCompiledDictionary(fd);
      } catch (...) {
        ::close(fd);  // a failed compiled open leaves the descriptor to us
        throw;
      }
    } else {
      d = ej::OpenUserDictionary(fd, false);  // owns the descriptor, success or not
      // Searching never counts a use: the user's counters stay as the editor left them.
      ej::SwitchUDStatistics(d, false);
    }
    // The position in `open_` is the dictionary number reported with hits, so the order of opening
    // matters to callers.
    open_.push_back({d, path});
    return true;
  } catch (...) {
    return false;
  }
}

// Hits can be entries rebuilt inside `scratch_`, so the two are discarded together, along with the
// table that maps their kinds to numbers.
void DictionarySet::ClearHits() {
  hits_.clear();
  cursorValid_ = false;
  cursor_ = 0;
  kindTable_.clear();
  scratch_ = ej::CreateTemporaryDictionary();
}

void DictionarySet::CloseAllDictionaries() {
  ClearHits();
  open_.clear();
}

int16_t DictionarySet::DictionaryNumberOf(ej::DictionaryKindCode code) const {
  auto it = kindTable_.find(static_cast<uint16_t>(code));
  return it == kindTable_.end() ? int16_t{-1} : it->second;
}

// Filters the readings of system dictionaries only; entries of other kinds pass unchanged. If all
// readings are shown the entry itself is returned, if none a null entry, and otherwise a copy in
// `scratch_` with just the shown ones. Such a copy has the kind code of the scratch dictionary.
ej::Entry_EX DictionarySet::Displayed(const ej::Entry_EX& entry, ej::DictionaryKindCode kind) {
  if (kind <= 0 || kind > ej::kLastSystemKindCode) return entry;
  const std::string headword = entry.Headword();
  const int words = HeadwordWordCount(headword);
  std::vector<ej::FinePOS_EX> shown;
  size_t total = 0;
  for (auto it = entry.FinePOSes(); !it.AtEnd(); it.Advance(), ++total)
    if (ReadingIsShown(it.Current(), words)) shown.push_back(it.Current());
  if (shown.empty()) return {};
  if (shown.size() == total) return entry;
  ej::Entry_EX rebuilt = scratch_.AddEntry(headword);
  for (const ej::FinePOS_EX& r : shown) CopyReadingInto(rebuilt, r);
  return rebuilt;
}

// `maximum` limits the accepted hits of each dictionary and then the merged list: with 10 and
// three dictionaries, up to 30 are collected and 10 kept. Entries that Displayed or the length
// test rejects do not use up the limit.
int DictionarySet::SearchHeadwords(const std::string& word, int maximum, bool wholeHeadword) {
  ClearHits();
  if (word.empty()) return 0;
  const HeadwordPattern pattern(word);
  std::vector<ej::Entry_EX> found;
  for (size_t d = 0; d < open_.size(); ++d) {
    const ej::Dictionary_EX& dictionary = open_[d].dictionary;
    const ej::DictionaryKindCode kind = dictionary.KindCode();
    auto accept = [&](const ej::Entry_EX& entry, int* count) {
      ej::Entry_EX hit = Displayed(entry, kind);
      if (hit.IsNull()) return;
      // The prefix lookup also yields longer headwords; one of the same length as the word has
      // nothing after it.
      if (!pattern.HasWildcards() && wholeHeadword && hit.Headword().size() != word.size()) return;
      ++*count;
      found.push_back(hit);
      // emplace leaves an existing key alone, so a kind keeps the number of the first dictionary
      // that gave a hit of it.
      kindTable_.emplace(static_cast<uint16_t>(KindCodeOf(hit)), static_cast<int16_t>(d));
    };
    int count = 0;
    if (!pattern.HasWildcards()) {
      for (auto it = dictionary.LookupPrefix(word); !it.AtEnd() && count < maximum; it.Advance())
        accept(it.Current(), &count);
    } else if (!pattern.LiteralPrefix().empty()) {
      for (auto it = dictionary.LookupPrefix(pattern.LiteralPrefix()); !it.AtEnd() && count < maximum;
           it.Advance())
        if (pattern.Matches(it.Current().Headword())) accept(it.Current(), &count);
    } else {
      // A pattern that begins with a wildcard ("*tion") has no prefix to narrow the walk.
      for (auto it = dictionary.Begin(); !it.AtEnd() && count < maximum; it.Advance())
        if (pattern.Matches(it.Current().Headword())) accept(it.Current(), &count);
    }
  }
  std::stable_sort(found.begin(), found.end(), HitOrder);
  std::vector<ej::Entry_EX> kept;
  // Sorting has put equal headwords side by side, so comparing with the last one kept is enough.
  // The same headword under another dictionary number stays.
  for (const ej::Entry_EX& hit : found) {
    if (!kept.empty() && kept.back().Headword() == hit.Headword() &&
        DictionaryNumberOf(KindCodeOf(kept.back())) == DictionaryNumberOf(KindCodeOf(hit)))
      continue;
    kept.push_back(hit);
  }
  // Cut only after sorting and removing repeats, so that the first hits in display order survive.
  if (maximum > 0 && kept.size() > static_cast<size_t>(maximum)) kept.resize(maximum);
  if (maximum <= 0) kept.clear();
  hits_ = std::move(kept);
  cursor_ = 0;
  cursorValid_ = !hits_.empty();
  return HitCount();
}

// Returns -1 with an empty headword when there are no hits or the cursor has passed the last; it
// then stays at the end until a new search.
int16_t DictionarySet::NextHit(std::string* headword) {
  headword->clear();
  if (hits_.empty()) return -1;
  if (!cursorValid_ || cursor_ >= hits_.size()) {
    cursorValid_ = false;
    return -1;
  }
  const ej::Entry_EX& hit = hits_[cursor_++];
  *headword = hit.Headword();
  return DictionaryNumberOf(KindCodeOf(hit));
}

int16_t DictionarySet::DetailOfHit(int n, std::string* text) {
  text->clear();
  if (n < 0 || n >= HitCount()) return -1;
  *text = FramedDetailText(hits_[n]);
  return DictionaryNumberOf(KindCodeOf(hits_[n]));
}

// The first call for a word searches, and further calls with the same word continue through its
// hits. With the hits "polish" and "Polish", two calls give a detail text, the third returns -1
// and resets, and the fourth searches again.
int16_t DictionarySet::MatchNext(const std::string& word, std::string* text) {
  text->clear();
  if (word != matchWord_) {
    if (SearchHeadwords(word, kMatchHits, true) == 0) return -1;
    matchWord_ = word;
    matchCounter_ = 0;
  }
  std::string headword;
  // The cursor and `matchCounter_` advance together, so the detail text below belongs to the
  // headword compared here.
  if (NextHit(&headword) == -1 || Lowered(word) != Lowered(headword)) {
    ClearHits();
    matchWord_.clear();
    return -1;
  }
  return DetailOfHit(matchCounter_++, text);
}

}  // namespace vzlexicon
