/*
 * Turns a sentence's tokens into word records with text, offsets and flags. Run drives the steps:
 * BuildWords makes the words, later steps add, split, join or swap some of them, and the last ones
 * flag capitals and hyphen chains and collect spans and notes. Spans and notes hold word
 * positions, so they come after the last change to the list. The tokens are kept beside the words,
 * since white space between tokens decides several cases.
 */
#include "engine/analysis/punctuation/punctuation_pass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/pipeline/sentences/english_sentence_ender.h"
#include "engine/pipeline/tokens/english_word_tests.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {
namespace {

// Kinds that become words with their own text. White space is turned away first, so it stays out
// whatever ranges follow.
bool IsVisibleKind(int kind) {
  if (kind == tk::Newline || kind == tk::Space || kind == tk::Tab) return false;
  return kind == 1 || (kind >= 4 && kind <= 25) || (kind >= 27 && kind <= 30) || (kind >= 32 && kind <= 34) ||
         kind == 42;
}

int KindOf(const SentenceWord& w) { return TokenKindOf(w.token); }

// Null means the word keeps its own text.
const char* PlaceholderOf(int kind) {
  switch (kind) {
    case tk::Newline:
      return "zxjCR";
    case tk::Dash:
      return "zxjDASH";
    case tk::NonClosingHyphen:
      return "zxqHYPHEN";
    case tk::OpenQuote:
      return "zxjOPENQ";
    case tk::CloseQuote:
      return "zxjCLOSEQ";
    case tk::Bullet:
      return "zxjBULLET";
    case tk::Tab:
      return "zxjTAB";
    case tk::Minus:
      return "zxjMINUS";
    case tk::Plus:
      return "zxjPLUS";
    default:
      return nullptr;
  }
}

struct TimeSuffix {
  const char* suffix;
  const char* word;
};
// The words lack their last period; where the text has one, JoinAbbreviationPeriods can add it,
// which is why it runs after the split.
constexpr TimeSuffix kTimeSuffixTable[] = {
    {"am", "a.m"}, {"AM", "a.m"}, {"a.m", "a.m"}, {"A.M", "a.m"},
    {"pm", "p.m"}, {"PM", "p.m"}, {"p.m", "p.m"}, {"P.M", "p.m"},
};

constexpr const char* kSmallLinkWords[] = {"for", "of", "on", "the", "to"};

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool BeginsWithZxj(const std::string& text) { return text.rfind("zxj", 0) == 0; }

SentenceWord NewWord(Token token, std::string text, std::uint16_t start, std::uint16_t end) {
  SentenceWord w;
  w.Reset();
  w.token = token;
  w.text = std::move(text);
  w.start = start;
  w.end = end;
  return w;
}

void SetSpaceAfter(SentenceWord& w, bool on) {
  if (on) {
    w.trailing |= SentenceWord::kSpaceAfter;
  } else {
    w.trailing &= static_cast<std::uint8_t>(~SentenceWord::kSpaceAfter);
  }
}

}  // namespace

PunctuationPass::PunctuationPass(TokenFactory& factory) : factory_(factory) {}

// A null dictionary clears both word lists, and the two tests that use them then answer false.
void PunctuationPass::SetDictionary(const Dictionary_EX& dictionary) {
  dictionary_ = dictionary;
  grammaticalFormWords_ = dictionary_.IsNull() ? nullptr : dictionary_.GetGrammaticalFormWordsInterface();
  lowerCaseWords_ = dictionary_.IsNull() ? nullptr : dictionary_.GetLowerCaseWordsInterface();
}

// A single-byte token carries its own text; others are read from the store. A missing store or
// entry gives an empty string, and HasText tells that case from a text that is really empty.
std::string PunctuationPass::TextOf(Token t) const {
  if (IsSingleByteToken(t)) return std::string(1, static_cast<char>(ByteOf(t)));
  if (store_ == nullptr) return {};
  const auto text = store_->TextOf(t);
  return text ? std::string(*text) : std::string();
}

bool PunctuationPass::HasText(Token t) const {
  if (IsSingleByteToken(t)) return true;
  return store_ != nullptr && store_->TextOf(t).has_value();
}

bool PunctuationPass::IsWhiteSpace(Token t) const {
  const int kind = TokenKindOf(t);
  if (kind == tk::Newline || kind == tk::Space || kind == tk::Tab) return true;
  return IsSingleByteToken(t) && ByteOf(t) < 128 && IsAsciiSpace(static_cast<char>(ByteOf(t)));
}

bool PunctuationPass::IsMarked(Token t) const { return marked_ != nullptr && marked_->Contains(t); }

bool PunctuationPass::IsGrammaticalFormWord(const std::string& text) const {
  return grammaticalFormWords_ != nullptr && grammaticalFormWords_->IsGrammaticalFormWord(text.c_str());
}

bool PunctuationPass::IsLowerCaseWord(const std::string& text) const {
  return lowerCaseWords_ != nullptr && lowerCaseWords_->IsLowerCaseWord(text.c_str());
}

// Offsets count the token texts laid end to end, including tokens that make no word, so gaps
// between words show skipped text.
void PunctuationPass::BuildWords(std::vector<SentenceWord>& words) const {
  const std::size_t n = tokens_.size();
  auto nextVisible = [&](std::size_t from) {
    for (std::size_t k = from; k < n; ++k) {
      if (IsVisibleKind(TokenKindOf(tokens_[k]))) return k;
    }
    return n;
  };
  std::uint16_t offset = 0;
  auto lengthOf = [&](Token t) { return static_cast<std::uint16_t>(TextOf(t).size()); };
  for (std::size_t k = 0; k < n; ++k) {
    const Token t = tokens_[k];
    const int kind = TokenKindOf(t);
    if (kind == tk::Period) {
      std::size_t next = nextVisible(k + 1);
      if (next < n && TokenKindOf(tokens_[next]) == tk::Period) {
        // The last period of a run stays a word of its own. "Wait..." gives "Wait", "zxjDOTDOT"
        // for two periods, and ".". Blanks between the periods do not break the run.
        std::size_t beforeLast = k;  // the period before the last of the run
        for (;;) {
          const std::size_t after = nextVisible(next + 1);
          if (after >= n || TokenKindOf(tokens_[after]) != tk::Period) break;
          beforeLast = next;
          next = after;
        }
        const std::uint16_t start = offset;
        for (std::size_t m = k; m <= beforeLast; ++m)
          offset = static_cast<std::uint16_t>(offset + lengthOf(tokens_[m]));
        SentenceWord w = NewWord(WithKind(t, kPeriodRunKind), "zxjDOTDOT", start, offset);
        SetSpaceAfter(w, beforeLast + 1 < n && IsWhiteSpace(tokens_[beforeLast + 1]));
        words.push_back(std::move(w));
        // The loop's own step then moves on to what follows, up to the last period.
        k = beforeLast;
        continue;
      }
    }
    const std::uint16_t length = lengthOf(t);
    if (IsVisibleKind(kind) && HasText(t)) {
      SentenceWord w = NewWord(t, TextOf(t), offset, static_cast<std::uint16_t>(offset + length));
      SetSpaceAfter(w, k + 1 < n && IsWhiteSpace(tokens_[k + 1]));
      words.push_back(std::move(w));
    } else if (kind == tk::Tab) {
      // A tab counts only inside a line: not before the first word, as the last token or before a
      // newline, nor after a newline, period, colon or comma.
      bool make = !words.empty() && k > 0 && k + 1 < n && TokenKindOf(tokens_[k + 1]) != tk::Newline;
      if (make) {
        const Token before = tokens_[k - 1];
        const int b = TokenKindOf(before);
        make = b != tk::Newline && b != tk::Period && b != tk::Colon &&
               !(b == tk::Word && TextOf(before) == ",");
      }
      if (make) words.push_back(NewWord(t, "zxjTAB", offset, static_cast<std::uint16_t>(offset + length)));
    } else if (kind == tk::Newline && n >= 2 && k == n - 2) {
      const bool quotedEnd =
          k >= 2 && TokenKindOf(tokens_[k - 1]) == tk::CloseQuote &&
          (TokenKindOf(tokens_[k - 2]) == tk::QuestionMark ||
           TokenKindOf(tokens_[k - 2]) == tk::ExclamationMark || TokenKindOf(tokens_[k - 2]) == tk::Period);
      if (!quotedEnd && !words.empty()) words.push_back(NewWord(t, "zxjCR", offset, offset));
    }
    offset = static_cast<std::uint16_t>(offset + length);
  }
}

// A sentence without closing punctuation gets a break of zero width at the end of its last word,
// with a new token of its own.
void PunctuationPass::AppendFinalBreak(std::vector<SentenceWord>& words) {
  if (words.empty() || EnglishSentenceEnder::EndsWithTerminalPunctuation(tokens_)) return;
  const std::uint16_t end = words.back().end;
  words.push_back(NewWord(factory_.NewToken(tk::Newline), "zxjCR", end, end));
}

// Moves a period that does not end the sentence into the word before it: "Dr", ".", "Smith"
// becomes "Dr.", "Smith". A period with nothing after it, or with only an end or closing mark
// next, stays a word.
void PunctuationPass::JoinAbbreviationPeriods(std::vector<SentenceWord>& words) const {
  for (std::size_t c = 1; c < words.size(); ++c) {
    SentenceWord& period = words[c];
    SentenceWord& before = words[c - 1];
    if (KindOf(period) != tk::Period || before.SpaceAfter()) continue;
    std::size_t after = c + 1;
    while (after < words.size() && IsWhiteSpace(words[after].token)) ++after;
    if (after >= words.size()) continue;
    const int next = KindOf(words[after]);
    if (next == tk::EndOfSentence || next == tk::CloseQuote || next == tk::CloseParen ||
        next == tk::CloseBracket) {
      continue;
    }
    if (IsMarked(period.token)) continue;
    // The two must touch, except after a run, whose periods may have blanks between them. In
    // "Wait... what" the run's last period is joined too, giving "zxjDOTDOT.".
    if (before.end != period.start && KindOf(before) != kPeriodRunKind) continue;
    if (BeginsWithZxj(before.text) && before.text != "zxjDOTDOT") continue;
    before.text += '.';
    before.end = period.end;
    SetSpaceAfter(before, period.SpaceAfter());
    // Marked for the sweep below and not erased here, so the positions in this loop stay valid.
    // Words with kNoToken survive the sweep.
    period.token = WithKind(period.token, tk::Bad);
  }
  std::erase_if(words,
                [](const SentenceWord& w) { return HoldsToken(w.token) == false && w.token != kNoToken; });
}

// The first pass finds the nesting levels that hold a word in small letters; the second flags
// capitals on those levels. In "he met Smith" the word "met" marks the level and "Smith" is
// flagged; in "War Peace" nothing is. Words the dictionary lists as grammatical forms do not
// count, so they do not turn a title into running text.
void PunctuationPass::MarkInnerCapitals(std::vector<SentenceWord>& words) const {
  constexpr int kLevels = 20;
  bool runningText[kLevels] = {};
  auto opens = [](const SentenceWord& w) { return KindOf(w) == tk::OpenParen || KindOf(w) == tk::OpenQuote; };
  auto closes = [](const SentenceWord& w) {
    return KindOf(w) == tk::CloseParen || KindOf(w) == tk::CloseQuote;
  };
  // Starts in the middle of the 20 levels, which leaves room for closing marks without an opening
  // one; both ends are clamped.
  int level = 10;
  for (const SentenceWord& w : words) {
    if (opens(w)) level = std::min(level + 1, kLevels - 1);
    if (!w.text.empty() && IsSmall(w.text[0]) && !BeginsWithZxj(w.text) && !IsGrammaticalFormWord(w.text)) {
      runningText[level] = true;
    }
    if (closes(w)) level = std::max(level - 1, 0);
  }
  level = 10;
  for (std::size_t i = 0; i < words.size(); ++i) {
    SentenceWord& w = words[i];
    if (opens(w)) level = std::min(level + 1, kLevels - 1);
    const bool afterOpening = i > 0 && opens(words[i - 1]);
    const bool afterColon = i > 0 && KindOf(words[i - 1]) == tk::Colon;
    // A capital is expected at the start of the sentence and after an opening mark or a colon, so
    // it says nothing there.
    if (!w.text.empty() && IsCapital(w.text[0]) && runningText[level] && i != 0 && !afterOpening &&
        !afterColon) {
      w.flags |= SentenceWord::kInnerCapital;
    }
    if (closes(w)) level = std::max(level - 1, 0);
  }
}

// Counts the words of the current run in runLength and closes it at the first word that does not
// fit. If "Tower" and "London" count as names, "the Tower of London and" reaches 3 at word 3 and
// closes at "and", giving the span 1 to 3.
void PunctuationPass::CollectCapitalisedRuns(const std::vector<SentenceWord>& words,
                                             std::vector<WordSpan>& spans) const {
  auto isLink = [&](const SentenceWord& w) {
    if (KindOf(w) == tk::NonClosingHyphen) return true;
    if (KindOf(w) != tk::Word) return false;
    if (w.text == "-") return true;
    for (const char* link : kSmallLinkWords) {
      if (w.text == link) return true;
    }
    return false;
  };
  std::size_t runLength = 0;
  // Closes the run that ends at word `last`.
  auto close = [&](std::size_t last) {
    std::size_t end = last;
    // Link words at the end do not belong to the name: "Smith of us" shrinks to one word, and a
    // single word makes no span.
    while (runLength > 0 && isLink(words[end])) {
      --runLength;
      if (end == 0) break;
      --end;
    }
    if (runLength > 1) {
      WordSpan span;
      span.kind = WordSpan::kCapitalisedRun;
      span.firstWord = static_cast<std::uint16_t>(end - runLength + 1);
      span.lastWord = static_cast<std::uint16_t>(end);
      spans.push_back(span);
    }
    runLength = 0;
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const SentenceWord& w = words[i];
    if (!w.text.empty() && IsCapital(w.text[0])) {
      // A day or month ends the run and is not part of it.
      if (IsDayOrMonthName(w.text)) {
        if (i > 0) close(i - 1);
        runLength = 0;
      } else if ((w.flags & SentenceWord::kInnerCapital) != 0 || !IsLowerCaseWord(w.text)) {
        ++runLength;
      } else {
        if (i > 0) close(i - 1);
        runLength = 0;
      }
      continue;
    }
    if (runLength == 0) continue;
    if (isLink(w)) {
      // Two links in a row end the run; close then drops the first of them.
      if (i > 0 && isLink(words[i - 1])) {
        close(i - 1);
      } else {
        ++runLength;
      }
    } else if (w.text == "&") {
      ++runLength;
    } else if (KindOf(w) == tk::Period && i > 0 && words[i - 1].text.size() == 1 &&
               IsCapital(words[i - 1].text[0])) {
      // The period of an initial that is still a word of its own.
      ++runLength;
    } else {
      close(i - 1);
    }
  }
  // A run that reaches the last word has no following word to close it.
  if (!words.empty() && runLength > 0) close(words.size() - 1);
}

// Counts a chain's start on its first word and its end on its last. "state-of-the-art." starts at
// "state", goes on through "of" and "the", and ends at "art".
void PunctuationPass::MarkHyphenChains(std::vector<SentenceWord>& words) const {
  auto isHyphenWord = [](const SentenceWord& w) {
    return KindOf(w) == tk::NonClosingHyphen || (KindOf(w) == tk::Word && w.text == "-");
  };
  auto isWordOrNumber = [](const SentenceWord& w) {
    return KindOf(w) == tk::Word || KindOf(w) == tk::Number;
  };
  bool open = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!open) {
      if (i + 1 >= words.size() || !isWordOrNumber(words[i])) continue;
      const SentenceWord& hyphen = words[i + 1];
      if (KindOf(hyphen) != tk::Word || hyphen.text != "-" || IsMarked(hyphen.token)) continue;
      // Words do not record what stood before them, so the hyphen's token is found again to check
      // that it touches the word on its left. After it a newline is allowed, other white space is
      // not.
      std::size_t at = 0;
      while (at < tokens_.size() && tokens_[at] != hyphen.token) ++at;
      if (at == 0 || at + 1 >= tokens_.size() || IsWhiteSpace(tokens_[at - 1])) continue;
      const Token after = tokens_[at + 1];
      if (IsWhiteSpace(after) && TokenKindOf(after) != tk::Newline) continue;
      if (i + 2 < words.size() && isWordOrNumber(words[i + 2])) {
        ++words[i].hyphenChainsStarting;
        open = true;
      }
      continue;
    }
    if (isHyphenWord(words[i]) || KindOf(words[i]) == tk::Newline) continue;
    // Looks three words ahead, so the chain goes on only if something follows the next hyphen's
    // right-hand neighbour.
    const bool continues = i + 1 < words.size() && isHyphenWord(words[i + 1]) && i + 3 < words.size() &&
                           (KindOf(words[i + 2]) == tk::Word || KindOf(words[i + 3]) == tk::Word);
    if (!continues) {
      ++words[i].hyphenChainsEnding;
      open = false;
    }
  }
}

void PunctuationPass::Run(std::vector<SentenceWord>& words, std::vector<WordSpan>& spans,
                          std::vector<PlaceholderNote>& notes, const std::vector<Token>& tokens) {
  tokens_ = tokens;
  words.clear();
  BuildWords(words);
  AppendFinalBreak(words);

  for (SentenceWord& w : words) {
    // A single-byte newline or tab already has its placeholder from BuildWords.
    if (IsSingleByteToken(w.token)) continue;
    if (const char* placeholder = PlaceholderOf(KindOf(w))) {
      w.text = placeholder;
      if (KindOf(w) == tk::Newline) w.end = w.start;
    }
  }

  // Tabs at the end go, whether or not a final break follows them.
  if (!words.empty()) {
    std::size_t last = words.size();
    // Steps over the final break so that the tabs before it are found.
    if (words.back().text == "zxjCR") --last;
    while (last > 0 && words[last - 1].text == "zxjTAB") {
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(last - 1));
      --last;
    }
  }

  // Splits a number from its time suffix: "5pm" becomes "5", flagged as a time number, and "p.m"
  // with zero width at its end. The digit test leaves words such as "exam" alone.
  for (std::size_t i = 0; i < words.size(); ++i) {
    SentenceWord& w = words[i];
    for (const TimeSuffix& pair : kTimeSuffixTable) {
      const std::size_t n = std::strlen(pair.suffix);
      if (w.text.size() <= n || w.text.compare(w.text.size() - n, n, pair.suffix) != 0) continue;
      if (!IsDigit(w.text[w.text.size() - n - 1])) continue;
      w.text.resize(w.text.size() - n);
      w.attributes |= SentenceWord::kTimeNumber;
      // atoi stops at the first character that is not a digit, so "10:30" is compared as 10.
      if (std::atoi(w.text.c_str()) <= 24) w.attributes |= SentenceWord::kSmallTimeNumber;
      SentenceWord time = NewWord(w.token, pair.word, w.end, w.end);
      // The blank that followed the time word follows its second half.
      SetSpaceAfter(time, w.SpaceAfter());
      SetSpaceAfter(w, false);
      // The insertion may move the list and leave w dangling, so w is finished with before it, and
      // the loop ends straight after.
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(time));
      ++i;
      break;
    }
  }

  JoinAbbreviationPeriods(words);

  // A sentence ending in a mark and a closing quote gets an ending on both sides of the quote: a
  // period and quote become "zxjPRDor0", the quote and ".". The added word has no token and zero
  // width. The joining step has already run, so it cannot absorb that period.
  if (words.size() >= 2 && KindOf(words.back()) == tk::CloseQuote) {
    SentenceWord& mark = words[words.size() - 2];
    const char* changed = nullptr;
    const char* added = nullptr;
    switch (KindOf(mark)) {
      case tk::QuestionMark:
        changed = "zxjQMARKor0", added = "zxjQMARKorPRD";
        break;
      case tk::ExclamationMark:
        changed = "zxjEXMRKor0", added = "zxjEXMRKorPRD";
        break;
      case tk::Period:
        changed = "zxjPRDor0", added = ".";
        break;
      default:
        break;
    }
    if (changed != nullptr) {
      mark.text = changed;
      mark.attributes = SentenceWord::kClosingQuoteRewrite;
      SetSpaceAfter(mark, false);
      const std::uint16_t end = words.back().end;
      SentenceWord word = NewWord(kNoToken, added, end, end);
      word.attributes = SentenceWord::kClosingQuoteRewrite;
      words.push_back(std::move(word));
    }
  }
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    SentenceWord& comma = words[i];
    SentenceWord& quote = words[i + 1];
    if (!(KindOf(comma) == tk::Word && comma.text == ",") || KindOf(quote) != tk::CloseQuote) continue;
    // Puts the closing quote before the comma. Offsets and the space flag stay with the place, not
    // the word: for a comma at 3 to 4 and a quote at 4 to 5, the quote now has 3 to 4.
    std::swap(comma, quote);
    std::swap(comma.start, quote.start);
    std::swap(comma.end, quote.end);
    const bool first = comma.SpaceAfter();
    SetSpaceAfter(comma, quote.SpaceAfter());
    SetSpaceAfter(quote, first);
    // Steps past the moved comma, so it is not swapped again with a second quote.
    ++i;
  }

  // Must come before CollectCapitalisedRuns, which reads kInnerCapital.
  MarkInnerCapitals(words);
  for (SentenceWord& w : words) {
    // A single letter such as "I" does not count, and neither do the placeholders, which begin
    // with small letters.
    if (w.text.size() > 1 && std::all_of(w.text.begin(), w.text.end(), IsCapital)) {
      w.flags |= SentenceWord::kAllCapitals;
    }
  }
  spans.clear();
  CollectCapitalisedRuns(words, spans);
  MarkHyphenChains(words);
  notes.clear();
  for (std::size_t i = 1; i < words.size(); ++i) {
    // Notes a colon with no space on either side, as in "10:30" when it is split into three words.
    if (words[i].text == ":" && !words[i - 1].SpaceAfter() && !words[i].SpaceAfter()) {
      notes.push_back({"zxjCOLON_NOSPACE", static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i)});
    }
  }
}

}  // namespace ej
