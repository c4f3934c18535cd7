/*
 * Answers a client's requests about the words of the last translation and looks words up in the
 * alternatives dictionary. Serve picks the action from the request's first byte; only a request
 * for alternatives is answered directly, while positions and lookup hits go into the profile,
 * where "F" set to "R" marks them complete. Word positions are not stored but summed from the
 * lengths in the engine's output records, so a changed length moves all later words. A length
 * change applies to the word found by the last alternatives request, so that request must come
 * first.
 */
#include "classic/transfer/driver/word_services.h"

#include <chrono>

#include "classic/common/conversation_message.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/transfer/driver/driver_texts.h"

namespace classic {

namespace {

constexpr const char* kHitSection = "DIC_DISP\\BDIC";
constexpr std::size_t kMarkBytes = 6;  // "<" + the four-byte dictionary mark + ">"

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

WordServices::WordServices(TranslationEngine& engine, const EngineProfile& profile, DriverHost& host)
    : engine_(engine), profile_(profile), host_(host) {}

void WordServices::Box(std::string_view utf8) {
  host_.MessageBox(BoxText(utf8), BoxText(kTranslatorCaption));
}

// A technical word carries its alternatives in its own symbol; other words need a dictionary
// search by text, category and alternative number. Nothing is returned when the index is past the
// end, the word has no alternative or no entry fits.
std::optional<std::string> WordServices::GetAlternative(std::size_t i) {
  const auto& words = engine_.OutputWords();
  if (i >= words.size()) return std::nullopt;
  const OutputWord& w = words[i];
  if (w.technical != kNoWordValue) {
    const std::string value = engine_.Symbols().IdentStringXfer(w.technical);
    std::string list;
    std::size_t at = 0;
    // Items are separated by byte 1 in the value and each ended by a zero in the list, with byte 2
    // after the last: two items A and B become A, 0, B, 0, 2.
    for (;;) {
      const std::size_t end = std::min(value.find('\x01', at), value.size());
      const std::string_view item = std::string_view(value).substr(at, end - at);
      const std::size_t mark = std::min(item.size(), kMarkBytes);
      // The mark is copied as it is; only the text after it is converted from EUC.
      std::string converted = std::string(item.substr(0, mark)) + EucToSjis(item.substr(mark));
      // The buffer's last byte is kept for the list end.
      if (list.size() + converted.size() + 2 > kAlternativesBuffer) break;
      list += converted;
      list += '\0';
      if (end == value.size()) break;
      at = end + 1;
    }
    // The list is empty only when the first item did not fit; it then holds one empty item.
    if (list.empty()) list += '\0';
    list += '\x02';
    return list;
  }
  if (w.alternative == 0 || w.category == kNoWordValue) return std::nullopt;
  AlternativesDictionary& d = engine_.Alternatives();
  std::optional<std::string> found;
  // Keys ascend, so the first greater one ends the search. Entries with the same key but another
  // category are passed over, and the first with the right category ends the search even if it has
  // no item.
  ScanEntries(w.text, [&](const AlternativesDictionary::Entry& e) {
    if (e.key < w.text) return true;
    if (e.key > w.text) return false;
    if (e.number != w.category) return true;
    std::string item;
    switch (d.ReadItem(e.offset, w.alternative, item)) {
      case AlternativesDictionary::ItemResult::kFound:
        found = std::move(item);
        break;
      case AlternativesDictionary::ItemResult::kNone:
        break;
      case AlternativesDictionary::ItemResult::kBadOffset:
        Box("別訳検索異常");
        break;
    }
    return false;
  });
  return found;
}

// Visits entries from the first block that may hold the key until the visitor returns false. The
// result is false only for an unreadable block; a visitor's stop or a key without a block still
// gives true.
bool WordServices::ScanEntries(const std::string& key,
                               const std::function<bool(const AlternativesDictionary::Entry&)>& visit) {
  AlternativesDictionary& d = engine_.Alternatives();
  const auto first = d.FirstBlock(key);
  if (!first) return true;
  for (std::size_t b = *first; b < d.Blocks(); ++b) {
    const auto entries = d.ReadBlock(b);
    if (!entries) {
      Box("別訳データが読みとれません。");
      return false;
    }
    for (const auto& e : *entries)
      if (!visit(e)) return true;
  }
  return true;
}

// Finds the word that covers a byte position: with lengths 3, 5 and 4, position 4 falls in the
// second word, from 3 to 8. A word of length 0 is never chosen. Past the last word, start and end
// are both the total length and the text is empty.
std::string WordServices::SendAlternative(int position) {
  const auto& words = engine_.OutputWords();
  int start = 0;
  std::size_t i = 0;
  for (; i < words.size(); ++i) {
    if (start + words[i].length > position) break;
    start += words[i].length;
  }
  currentWord_ = static_cast<int>(i);
  const int end = i < words.size() ? start + words[i].length : start;
  std::string text;
  if (const auto alternative = GetAlternative(i)) {
    for (const char c : *alternative) {
      if (c == '\x01' || c == '\x02') break;
      // The zeros between items become byte 1, so the answer holds no zero byte.
      text += c == '\0' ? '\x01' : c;
    }
  }
  return AlternativeAnswerText(start, end, text);
}

std::optional<std::string> WordServices::Serve(std::string_view request) {
  if (request.empty()) return std::nullopt;
  switch (static_cast<TranslatorCommand>(request[0])) {
    case TranslatorCommand::kAlternative:
      if (const auto position = ParseAlternativeRequest(request)) return SendAlternative(*position);
      break;
    case TranslatorCommand::kLengthChange:
      // With an old length of 0 the request's value is added to the length: a word of 5 with a
      // change of 2 becomes 7.
      if (const auto change = ParseLengthChange(request)) AdjustWordLength(0, *change);
      break;
    case TranslatorCommand::kWordPositions:
      StoreWordPositions();
      break;
    case TranslatorCommand::kLookup:
      if (const auto lookup = ParseLookup(request)) LookupWords(lookup->word, lookup->mode);
      break;
    default:
      break;
  }
  return std::nullopt;
}

void WordServices::AdjustWordLength(int oldLength, int newLength) {
  auto& words = engine_.OutputWords();
  // A code 9 that found no word leaves nothing to adjust.
  if (currentWord_ < 0 || currentWord_ >= static_cast<int>(words.size())) return;
  const int length = words[currentWord_].length + newLength - oldLength;
  words[currentWord_].length = length < 0 ? 0 : length;
}

void WordServices::StoreWordPositions() {
  // A shorter result than the last must not leave the last one's positions behind.
  profile_.ClearSection("JXE");
  int start = 0, n = 1;
  for (const OutputWord& w : engine_.OutputWords()) {
    // Numbers are given only to words with a search position, so they have no gaps, while every
    // word moves the start. With lengths 3, 5 and 4 and only the third searchable, T1 gets start
    // 8.
    if (w.searchPosition != kNoWordValue) {
      profile_.Set("JXE", "T" + std::to_string(n++),
                   WordPositionValue(start, w.length, w.searchPosition, w.searchCount));
    }
    start += w.length;
  }
  profile_.Set("JXE", "F", "R");
}

// Writes the hits for one key and advances the counter, which the caller carries on through
// further keys. False means that no more keys should be tried: a read failed or the hits are full.
bool WordServices::Lookup(const std::string& key, bool exact, int& counter) {
  AlternativesDictionary& d = engine_.Alternatives();
  bool going = true;
  const bool read = ScanEntries(key, [&](const AlternativesDictionary::Entry& e) {
    const bool match = exact ? e.key == key : StartsWith(e.key, key);
    // Keys that begin with the search key sort directly from it onwards, so a greater key that
    // does not match ends the scan in both modes.
    if (!match) return !(e.key > key);
    const std::string category =
        e.number <= 0xFFFF ? engine_.Symbols().IdentStringXfer(static_cast<std::uint16_t>(e.number)) : "";
    const std::string hit = EucToSjis(exact ? key : e.key) + '\x01' + category + '\x01';
    // Passes over an entry whose headword and category already fill the space; the unsigned
    // subtraction below would otherwise wrap round.
    if (hit.size() >= kHitBytes) return true;
    std::string text;
    const auto r = d.ReadText(e.offset, kHitBytes - hit.size(), text);
    if (r == AlternativesDictionary::ItemResult::kBadOffset) {
      Box("別訳検索異常");
      return going = false;
    }
    if (r == AlternativesDictionary::ItemResult::kNone) return true;
    // Tested only once a further hit is at hand, so exactly kMostHits hits write no notice of more
    // data.
    if (counter > kMostHits) {
      profile_.Set(kHitSection, "INFO", "MORE DATA EXIST.");
      return going = false;
    }
    profile_.Set(kHitSection, "T" + std::to_string(counter++), hit + text);
    return true;
  });
  return read && going;
}

void WordServices::LookupWords(std::string_view word, int mode) {
  // Readers count T1, T2, ... until one is missing: the hits of an earlier lookup must go.
  profile_.ClearSection(kHitSection);
  const bool exact = mode == 10;
  const std::string key = SjisToEucKeepSingle(word);
  int counter = 1;
  // An empty key is not looked up, since as a prefix it would match every entry.
  bool going = !key.empty() && Lookup(key, exact, counter);
  // The analyzer looks the same word up at the same time; its headwords come when it is done.
  const bool analyzed = profile_.WaitFor(
      "DIC_DISP", "F", "B", [](const std::string& v) { return v == "R"; },
      std::chrono::milliseconds(analyzerWaitMilliseconds), [this] { host_.PumpOneMessage(); });
  const std::string headwords = analyzed ? profile_.Get("DIC_DISP", "MOA", "", kProfileHitCapacity) : "";
  for (std::size_t at = 0; going && counter <= kMostHits && at < headwords.size();) {
    const std::size_t end = std::min(headwords.find('\x01', at), headwords.size());
    const std::string item = SjisToEucKeepSingle(headwords.substr(at, end - at));
    at = end + 1;
    if (item.empty()) continue;
    // Headwords the first lookup has covered are skipped, or their hits would appear twice: the
    // key itself in exact mode, and anything beginning with it in prefix mode, such as "abc" after
    // "ab".
    if (exact ? item != key : !StartsWith(item, key)) going = Lookup(item, exact, counter);
  }
  // Written last, and also after a failure or without hits, so that a waiting reader is released
  // and finds the hits complete.
  profile_.Set(kHitSection, "F", "R");
}

}  // namespace classic
