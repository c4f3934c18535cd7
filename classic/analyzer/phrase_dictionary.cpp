/*
 * Loads, keeps and saves pairs of a Japanese phrase and its English, and picks the English for a
 * sentence that fits one of them. Parse cuts the data into fixed-size records and sorts them,
 * Insert keeps that order, and Serialize writes the same layout back. MatchFixedPhrase tries the
 * patterns with Matches, ranks the hits with Score and fills the winner's English with the text
 * its wildcards took. Matching steps through Shift-JIS one character at a time, so the EUC-JP
 * sentence is converted first.
 */
#include "classic/analyzer/phrase_dictionary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "classic/analyzer/user_word_dictionary.h"
#include "classic/common/kanji_code.h"
#include "platform/text/cp932.h"

namespace classic {

namespace {

constexpr std::string_view kStar = "\x81\x96";      // ＊
constexpr std::string_view kQuestion = "\x81\x48";  // ？
constexpr std::size_t kResultLimit = 780;

bool Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// A lead byte at the very end counts as one byte, so a loop that steps by this size stops exactly
// at the end of the text.
std::size_t CharSize(std::string_view s, std::size_t at) {
  return Lead(static_cast<unsigned char>(s[at])) && at + 1 < s.size() ? 2 : 1;
}

// Full-width letters, digits and symbols to ASCII, in Shift-JIS.
std::string Normalise(std::string_view sjis) { return EucToSjis(NarrowEuc(SjisToEucKeepSingle(sjis))); }

struct Match {
  std::string star;
  std::string question;
  bool hasStar = false;
  bool hasQuestion = false;
};

// Walks pattern and sentence together without backtracking, because the length of the star's piece
// is worked out beforehand: 私は＊です has 10 bytes and 私は学生です has 12, so the star, itself 2 bytes,
// takes 12 + 2 - 10 = 4 bytes, 学生.
bool Matches(std::string_view pattern, std::string_view sentence, Match* match) {
  *match = Match{};
  const bool star = pattern.find(kStar) != std::string_view::npos;
  std::size_t share = 0;
  if (star) {
    if (sentence.size() + 2 < pattern.size()) return false;
    share = sentence.size() + 2 - pattern.size();
  } else if (pattern.size() != sentence.size()) {
    return false;
  }
  std::size_t s = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    const std::size_t n = CharSize(pattern, p);
    const std::string_view c = pattern.substr(p, n);
    if (c == kStar) {
      if (s + share > sentence.size()) return false;
      // An empty piece is kept as one space, which MatchFixedPhrase turns back into nothing.
      match->star = share == 0 ? " " : std::string(sentence.substr(s, share));
      match->hasStar = true;
      s += share;
      p += n;
    } else if (c == kQuestion) {
      std::size_t run = 0;
      // A run of ？ is taken as one piece, with one sentence character for each mark.
      while (p < pattern.size() && pattern.substr(p, 2) == kQuestion) {
        p += 2;
        ++run;
      }
      std::string taken;
      for (std::size_t i = 0; i < run; ++i) {
        if (s >= sentence.size()) return false;
        const std::size_t m = CharSize(sentence, s);
        taken += sentence.substr(s, m);
        s += m;
      }
      match->question = taken;
      match->hasQuestion = true;
    } else {
      // At the end of the sentence substr gives an empty view, which differs from c, so s cannot
      // pass the end.
      if (sentence.substr(s, n) != c) return false;
      s += n;
      p += n;
    }
  }
  return s == sentence.size();
}

// The byte position of the first wildcard, and the bytes of the other characters.
std::pair<std::size_t, std::size_t> Score(std::string_view pattern) {
  std::size_t first = pattern.size(), fixed = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    const std::size_t n = CharSize(pattern, p);
    const std::string_view c = pattern.substr(p, n);
    if (c == kStar || c == kQuestion) {
      first = std::min(first, p);
    } else {
      fixed += n;
    }
    p += n;
  }
  // Pairs compare by the first number, then the second: 私は＊です gives {4, 8} and beats 私は＊ with {4,
  // 4}. Without a wildcard the first number is the full length.
  return {first, fixed};
}

}  // namespace

std::size_t PhraseDictionary::Parse(std::string_view data) {
  phrases_.clear();
  std::size_t damaged = 0;
  // A tail shorter than one record is ignored and not counted as damaged.
  for (std::size_t at = 0; at + kRecordSize <= data.size(); at += kRecordSize) {
    const std::string_view japanese = data.substr(at, kJapaneseField);
    const std::string_view english = data.substr(at + kJapaneseField, kEnglishField);
    const auto j = japanese.find('\0');
    const auto e = english.find('\0');
    if (j == std::string_view::npos || e == std::string_view::npos) {
      ++damaged;
      continue;
    }
    phrases_.push_back({std::string(japanese.substr(0, j)), std::string(english.substr(0, e))});
  }
  // Phrases with the same Japanese keep their file order, so Find returns the earlier one.
  std::stable_sort(phrases_.begin(), phrases_.end(),
                   [](const Phrase& a, const Phrase& b) { return a.japanese < b.japanese; });
  modified_ = false;
  return damaged;
}

std::size_t PhraseDictionary::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    phrases_.clear();
    modified_ = false;
    return 0;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(data);
}

std::string PhraseDictionary::Serialize() const {
  std::string data;
  data.reserve(phrases_.size() * kRecordSize);
  for (const Phrase& p : phrases_) {
    // The cut leaves room for the NUL that Parse needs in each field; texts that came through
    // Parse or Insert fit already.
    std::string japanese = p.japanese.substr(0, kJapaneseField - 1);
    std::string english = p.english.substr(0, kEnglishField - 1);
    japanese.resize(kJapaneseField, '\0');
    english.resize(kEnglishField, '\0');
    data += japanese;
    data += english;
  }
  return data;
}

// `message` must point to a string, as it is written untested on failure; modified_ then stays as
// it was.
bool PhraseDictionary::Save(const std::string& path, std::string* message) {
  if (!ReplaceFile(path, Serialize())) {
    *message = platform::text::Utf8ToCp932("ユーザー定型文辞書が書き込めませんでした。");
    return false;
  }
  modified_ = false;
  return true;
}

std::optional<std::size_t> PhraseDictionary::Insert(Phrase phrase) {
  // A NUL inside a text is refused because Parse would end the text there when the file is read
  // back.
  if (phrases_.size() >= kMaxPhrases || phrase.japanese.size() >= kJapaneseField ||
      phrase.english.size() >= kEnglishField || phrase.japanese.find('\0') != std::string::npos ||
      phrase.english.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const auto at = std::upper_bound(phrases_.begin(), phrases_.end(), phrase,
                                   [](const Phrase& a, const Phrase& b) { return a.japanese < b.japanese; });
  // Taken before the insertion, which invalidates the iterator.
  const auto position = static_cast<std::size_t>(at - phrases_.begin());
  phrases_.insert(at, std::move(phrase));
  modified_ = true;
  return position;
}

void PhraseDictionary::Remove(std::size_t i) {
  if (i >= phrases_.size()) return;
  phrases_.erase(phrases_.begin() + static_cast<std::ptrdiff_t>(i));
  modified_ = true;
}

std::optional<std::size_t> PhraseDictionary::Find(std::string_view japanese) const {
  for (std::size_t i = 0; i < phrases_.size(); ++i) {
    if (phrases_[i].japanese == japanese) return i;
  }
  return std::nullopt;
}

std::optional<std::string> MatchFixedPhrase(std::string_view sentenceEuc, const PhraseDictionary& phrases) {
  if (phrases.Count() == 0) return std::nullopt;
  std::string sentence = EucToSjis(sentenceEuc);
  bool period = false;
  if (sentence.size() >= 2) {
    const std::string_view last = std::string_view(sentence).substr(sentence.size() - 2);
    if (last == "\x81\x42" || last == "\x81\x44") {  // 。 ．
      // Dropped so that phrases stored without a final stop can match; a "." makes up for it at
      // the end.
      sentence.resize(sentence.size() - 2);
      period = true;
    }
  }
  std::optional<std::size_t> best;
  std::pair<std::size_t, std::size_t> bestScore{0, 0};
  Match match;
  for (std::size_t i = 0; i < phrases.Count(); ++i) {
    if (!Matches(phrases[i].japanese, sentence, &match)) continue;
    const auto score = Score(phrases[i].japanese);
    // Only a strictly higher score replaces the best, so a tie goes to the phrase that sorts
    // first.
    if (!best || score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (!best) return std::nullopt;
  // `match` holds what the last phrase tried left there, so the winner is matched again.
  Matches(phrases[*best].japanese, sentence, &match);
  const std::string english = Normalise(phrases[*best].english);
  const std::string star = match.star == " " ? std::string() : match.star;
  std::string result;
  for (std::size_t i = 0; i < english.size();) {
    const std::size_t n = CharSize(english, i);
    const char c = english[i];
    // A * or ? in the English is a slot only if the Japanese pattern had that wildcard; otherwise
    // it is copied, so an ordinary question mark survives.
    if (n == 1 && c == '*' && match.hasStar) {
      if (result.size() + star.size() < kResultLimit) result += star;
      ++i;
    } else if (n == 1 && c == '?' && match.hasQuestion) {
      while (i < english.size() && english[i] == '?') ++i;
      // The whole run of ? is replaced once. A piece that would bring the result to the limit is
      // left out entirely, though shorter text after it can still go in.
      if (result.size() + match.question.size() < kResultLimit) result += match.question;
    } else {
      if (result.size() + n < kResultLimit) result.append(english, i, n);
      i += n;
    }
  }
  if (period && (result.empty() || (result.back() != '.' && result.back() != '?' && result.back() != '!'))) {
    result += '.';
  }
  // The first pass covered only the stored English; this one also narrows the pieces taken from
  // the sentence.
  return Normalise(result);
}

}  // namespace classic
