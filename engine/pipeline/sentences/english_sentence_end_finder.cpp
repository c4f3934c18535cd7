/*
 * Decides where an English sentence ends, one buffer position at a time. IsSentenceEnd lets
 * CaseAnswer choose a rule by token kind, and a ContinueSentence marker after the proposed end can
 * still overrule a yes. Periods take the longest path, an ordered rule list that draws on layout,
 * neighbouring words, idioms and the dictionaries' word lists. Asking is not free of effects: a
 * test can read further tokens, insert a newline or mark an end as ignored. The small helpers at
 * the bottom accept an absent position (-1), so the rules can chain lookups without checking each
 * one.
 */
#include "engine/pipeline/sentences/english_sentence_end_finder.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/pipeline/tokens/english_word_tests.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"
#include "platform/text/ascii.h"

namespace ej {

namespace {

bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLetter(char c) { return IsAsciiLower(c) || IsAsciiUpper(c); }
bool IsAsciiPunct(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > 0x20 && b < 0x7F && !IsAsciiLetter(c) && !(c >= '0' && c <= '9');
}
bool IsAsciiUpperOrDigit(char c) { return IsAsciiUpper(c) || (c >= '0' && c <= '9'); }

bool IsOpener(int kind) { return kind == tk::OpenQuote || kind == tk::OpenParen || kind == tk::OpenBracket; }
bool IsCloser(int kind) {
  return kind == tk::CloseQuote || kind == tk::CloseParen || kind == tk::CloseBracket;
}
bool IsStopMark(int kind) {
  return kind == tk::Period || kind == tk::QuestionMark || kind == tk::ExclamationMark;
}
// Punctuation that may stand right after a sentence end and still let a new sentence start.
bool MayFollowEnd(int kind) {
  // The closing quote is left out on purpose of the rules: a stop mark before one does not end the
  // sentence, the quote itself does.
  return IsOpener(kind) || kind == tk::CloseParen || kind == tk::CloseBracket || kind == tk::Bullet;
}

// Initials: letters each followed by a period, then one final letter ("J", "J.R").
bool IsInitials(std::string_view w) {
  // Letters sit at even places and periods at odd ones, so a match has odd length. The last period
  // is a token of its own and not part of w.
  if (w.empty() || w.size() % 2 == 0) return false;
  for (std::size_t k = 0; k < w.size(); ++k) {
    if (k % 2 == 0 ? !IsAsciiLetter(w[k]) : w[k] != '.') return false;
  }
  return true;
}

// Puts back the period that the tokenizer made a separate token, for lists that are asked about
// the word with its period.
std::string Dotted(std::string_view w) { return std::string(w) + "."; }

}  // namespace

bool EnglishSentenceEndFinder::IsNumberAbbreviation(std::string_view word) {
  static constexpr std::array<std::string_view, 24> kWords = {
      "no",   "nos", "fig", "figs", "a.d", "b.c",  "Jan", "Feb", "Mar", "Apr", "Aug", "Sep",
      "Sept", "Oct", "Nov", "Dec",  "Op",  "Dist", "Rte", "Vol", "Sec", "eq",  "eqn", "eqns"};
  return std::any_of(kWords.begin(), kWords.end(),
                     [word](std::string_view w) { return platform::text::SameAsciiNoCase(w, word); });
}

void EnglishSentenceEndFinder::SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) {
  if (&dictionaries != &dictionaries_) dictionaries_ = dictionaries;
  // Must be set before the refresh, which leaves the lists alone while this flag is false.
  listsFromDictionaries_ = true;
  RefreshSentenceInterfaces();
}

void EnglishSentenceEndFinder::SetSentenceWordLists(const SentenceWordLists& lists) {
  lists_ = lists;
  // Keeps the periodic refresh from replacing the given lists. Only the pointers are copied, so
  // the caller must keep the lists alive while the finder uses them.
  listsFromDictionaries_ = false;
  sentenceCount_ = 0;
}

void EnglishSentenceEndFinder::RefreshSentenceInterfaces() {
  sentenceCount_ = 0;
  if (!listsFromDictionaries_) return;
  lists_ = SentenceWordLists{};
  // Each list is searched for separately, so the six can come from different dictionaries. The
  // return type is spelled out because the pointer and nullptr returns would otherwise deduce
  // different types.
  auto first = [this](auto getter) -> decltype(getter(Dictionary_EX{})) {
    for (const Dictionary_EX& d : dictionaries_) {
      if (d.IsNull()) continue;
      if (auto* f = getter(d)) return f;
    }
    return nullptr;
  };
  lists_.idioms = first([](const Dictionary_EX& d) { return d.GetAlmightyIdiomInterface(); });
  lists_.cannotBegin = first([](const Dictionary_EX& d) { return d.GetCannotBeginSentInterface(); });
  lists_.cannotEnd = first([](const Dictionary_EX& d) { return d.GetCannotEndSentInterface(); });
  lists_.canUseUpPeriod = first([](const Dictionary_EX& d) { return d.GetCanUseUpPeriodInterface(); });
  lists_.singleWords = first([](const Dictionary_EX& d) { return d.GetSingleWordsWithPeriodsInterface(); });
  lists_.lowerCaseWords = first([](const Dictionary_EX& d) { return d.GetLowerCaseWordsInterface(); });
}

void EnglishSentenceEndFinder::SplitOffSentence() {
  EnglishSentenceEnder::SplitOffSentence();
  // Counted after the base has split the sentence off, so the lists change between sentences and
  // not during the tests for one. The refresh sets the count back to 0.
  if (++sentenceCount_ >= kRefreshEvery) RefreshSentenceInterfaces();
}

void EnglishSentenceEndFinder::EmitSentence(int end) {
  // The kind is read before the base emits, since position end may mean another token afterwards.
  // A sentence that already closes with an end marker gets no second one.
  const int kind = FillLookahead(end) ? KindAt(end) : tk::Bad;
  const bool closedAlready = kind == tk::EndOfSentence || kind == tk::EndOfText;
  EnglishSentenceEnder::EmitSentence(end);
  if (!closedAlready) AppendEndOfSentence();
}

void EnglishSentenceEndFinder::ExtendEnd(int& end) {
  // Takes a run of end markers into the same sentence and leaves only the last one active. With a
  // period at 5 and markers at 6 and 7, end moves to 7 and the marker at 6 becomes ignored.
  while (FillLookahead(end + 1) && KindAt(end + 1) == tk::EndOfSentence) {
    if (KindAt(end) == tk::EndOfSentence) SetKindAt(end, tk::IgnoredEndOfSentence);
    ++end;
  }
}

bool EnglishSentenceEndFinder::IsSentenceEnd(int i, int& end) {
  if (!FillLookahead(i)) return false;
  int candidate = end;
  if (!CaseAnswer(i, candidate)) {
    // end is written back on a no as well, so it names a sentence end only together with a true
    // result.
    end = candidate;
    return false;
  }
  end = candidate;
  return !ContinueSentenceAfter(end);
}

bool EnglishSentenceEndFinder::ContinueSentenceAfter(int end) {
  const int n = Next(end);
  // Looks only at the tokens between the end and the next text token, or up to the end of the
  // buffer when no text follows.
  for (int j = end + 1; n < 0 ? j < size() : j < n; ++j) {
    if (KindAt(j) == tk::ContinueSentence) return true;
  }
  return false;
}

bool EnglishSentenceEndFinder::CaseAnswer(int i, int& end) {
  const int kind = KindAt(i);
  switch (kind) {
    case tk::EndOfSentence:
      // A marker with nothing before it, or right after ContinueSentence, ends nothing and is
      // turned into an ignored one.
      if (i > 0 && ContentBefore(i) && KindOrBad(Prev(i)) != tk::ContinueSentence) {
        end = i;
        return true;
      }
      SetKindAt(i, tk::IgnoredEndOfSentence);
      return false;
    case tk::Separator:
      if (i > 0 && ContentBefore(i)) {
        // The new newline takes position i and closes the sentence, which pushes the separator on
        // to i + 1. With no content before it, the separator is itself the end.
        InsertAt(i, token_factory()->NewToken(tk::Newline));
      }
      end = i;
      return true;
    case tk::Newline: {
      const int p = Prev(i);
      const bool afterContinue = KindOrBad(p) == tk::ContinueSentence;
      // The newline at i and the line break before it are both left to the next sentence, hence i
      // - 2; the test i > 1 keeps that from going negative.
      if (i > 1 && LineBreakBefore(i) && ContentBefore(i - 1) && !afterContinue) {
        end = i - 2;  // a blank line
        return true;
      }
      // A line ending in a semicolon runs on, and this returns before the short-line and label
      // rules can split it. Only a sentence that starts with "whereas", in any case, ends here.
      if (KindOrBad(p) == tk::Semicolon) {
        if (KindOrBad(Start()) == tk::Word && platform::text::SameAsciiNoCase(Text(Start()), "whereas")) {
          end = i - 1;
          return true;
        }
        return false;
      }
      if (ShortLineEnds(i) && !afterContinue) {
        end = i - 1;
        return true;
      }
      end = i - 1;  // the label-line rule writes its end before testing
      return LabelLineEnds(i) && !afterContinue;
    }
    case tk::Dash:
      if (ContentBefore(i) && StartsNewSentenceAfter(i) && !IdiomMatchesAt(i) && LineBreakBefore(i)) {
        end = i - 1;  // a dash that opens a line
        return true;
      }
      return false;
    case tk::QuestionMark:
    case tk::ExclamationMark:
      // Before a closing mark the decision is put off: in "(Why?) He" the question mark answers
      // no, and the parenthesis, finding a stop mark before it, becomes the end.
      if (StartsNewSentenceAfter(i) && !IdiomMatchesAt(i) && !IsCloser(KindOrBad(Next(i)))) {
        end = i;
        return true;
      }
      return false;
    case tk::CloseQuote:
    case tk::CloseParen:
    case tk::CloseBracket: {
      const int n = Next(i);
      // What follows is examined only on the same line. A lower-case word there keeps the sentence
      // going, as in a quoted question followed by "he asked".
      if (!LineBreakAfter(i) && n >= 0) {
        if (BeginsWithLowerCase(n)) return false;
        if (IsPunctuationAt(n) && !MayFollowEnd(KindAt(n))) return false;
      }
      if (IdiomMatchesAt(i)) return false;
      if (IsStopMark(KindOrBad(Prev(i)))) {
        end = i;
        return true;
      }
      return false;
    }
    case tk::Period:
      return PeriodEndsSentence(i, end);
    default:
      return EnglishSentenceEnder::IsSentenceEnd(i, end);
  }
}

// A blank line or no further text counts as a new start. Otherwise the next token must not begin
// in lower case, nor be punctuation outside MayFollowEnd, nor be an opener before a lower-case
// word, as in ". (see".
bool EnglishSentenceEndFinder::StartsNewSentenceAfter(int i) {
  if (BlankLineAfter(i)) return true;
  const int n = Next(i);
  if (n < 0) return true;
  if (BeginsWithLowerCase(n)) return false;
  if (IsPunctuationAt(n) && !MayFollowEnd(KindAt(n))) return false;
  if (IsOpener(KindAt(n)) && BeginsWithLowerCase(Next(n))) return false;
  return true;
}

// The first rule that applies decides, so their order is part of the result. Rules 1, 2 and 4 end
// the sentence, the rest up to 16 keep it going, and 17 ends it when none applied. p1 is the text
// token before the period, w1 and w2 are the two after it; each may be -1.
bool EnglishSentenceEndFinder::PeriodEndsSentence(int a, int& end) {
  const int p1 = Prev(a);
  const int w1 = Next(a);
  const int w2 = w1 >= 0 ? Next(w1) : -1;
  if (w1 < 0) {
    end = a;
    return true;  // 1
  }
  if (BlankLineAfter(a)) {
    end = a;
    return true;  // 2
  }
  if (IdiomMatchesAt(a)) return false;  // 3
  // Without a canUseUpPeriod list every word counts as absorbing its period, so this rule then
  // never fires and line breaks are left to the later rules.
  if (LineBreakAfter(a) && p1 >= 0 && !LongSpaceAfter(p1) && !CanUseUpPeriod(Dotted(Text(p1)))) {
    end = a;
    return true;  // 4
  }
  if (MarkLabelPeriod(a)) return false;                        // 5
  if (!StartsNewSentenceAfter(a)) return false;                // 6
  if (IsCloser(KindAt(w1))) return false;                      // 7
  if (HasText(w1) && CannotBeginSent(Text(w1))) return false;  // 8
  if (a == Start()) return false;                              // 9
  // 10: initials ("J. Smith"), unless the dotted letters are a listed word.
  if (a > 0 && KindAt(a - 1) == tk::Word && IsInitials(Text(a - 1)) &&
      (Text(a - 1).size() == 1 || !IsListedDottedWord(Dotted(Text(a - 1)))) && !LongSpaceAfter(a)) {
    // The sentence goes on when the next word is not a common one, or is a single capital as in
    // "J. R. Smith". A longer common word passes the decision to the rules below.
    const std::string_view t = Text(w1);
    if (!IsCommonWordAt(w1) || (t.size() == 1 && IsAsciiUpper(t[0]))) return false;
  }
  if (p1 >= 0) {
    const std::string_view t1 = Text(p1);
    const int k1 = KindAt(p1);
    // 11: "U.S." "U.N." before a word that is no common one.
    if (k1 == tk::Word && (t1.starts_with("U.S") || t1.starts_with("U.N")) && !LongSpaceAfter(a) &&
        !IsCommonWordAt(w1)) {
      // The prefix test leaves out the last period, which is the token at a, and also covers
      // longer forms such as "U.S.A".
      return false;
    }
    // 12: "a.m." "p.m." before a day, month, time zone or "time".
    if (k1 == tk::Word && (t1.starts_with("a.m") || t1.starts_with("p.m"))) {
      const std::string_view t = Text(w1);
      // Compares the second and third letters, so "EST" and "PDT" both pass. The length test
      // guards the substr call, which would throw on empty text.
      const bool zone = KindAt(w1) == tk::Word &&
                        (t == "GMT" || (t.size() >= 3 && (t.substr(1, 2) == "ST" || t.substr(1, 2) == "DT")));
      if (IsDayOrMonthName(t) || zone || IsWord(w2, "time")) return false;
    }
    // 13: "Fig. 3".
    if (IsNumberAbbreviation(t1) && KindAt(w1) == tk::Number) return false;
    // 14
    if (CannotEndSentence(p1, w1) && !LongSpaceAfter(a)) return false;
    // 15: an abbreviation before a bracketed acronym.
    if (CanUseUpPeriod(Dotted(t1)) &&
        (KindAt(w1) == tk::OpenParen || KindAt(w1) == tk::OpenBracket || KindAt(w1) == tk::OpenBrace) &&
        w2 >= 0 && KindAt(w2) == tk::Word && Text(w2).size() >= 2 &&
        std::all_of(Text(w2).begin(), Text(w2).end(), IsAsciiUpperOrDigit)) {
      // Applies to "Inst. (AB2)": at least two characters, all capitals or digits. With no
      // canUseUpPeriod list, any word before the period qualifies.
      return false;
    }
    // 16: a dotted word before a word that exists in lower case.
    if (k1 == tk::Word && t1.size() > 1 && t1.find('.') != std::string_view::npos &&
        (!HasText(w1) || IsLowerCaseWord(Text(w1))) &&
        (w2 < 0 || (KindAt(w2) == tk::Word && !Text(w2).empty() && IsAsciiUpper(Text(w2)[0])))) {
      // Rule 6 has already turned away a w1 that begins in lower case, so this concerns a
      // capitalised word that the list knows in lower case. Without that list, only a w1 that has
      // no text can match.
      return false;
    }
  }
  end = a;
  return true;  // 17
}

bool EnglishSentenceEndFinder::CannotEndSentence(int p1, int w1) {
  const std::string_view t1 = Text(p1);
  // A word counts as listed either bare or, when a period directly follows it, in its dotted form.
  const bool listed = CannotEndSent(t1) ||
                      (FillLookahead(p1 + 1) && KindAt(p1 + 1) == tk::Period && CannotEndSent(Dotted(t1)));
  if (!listed) return false;
  // An upper-case word before "A", "I" or an ordinary word is most likely an acronym that ends
  // the sentence after all.
  const int nextText = Next(p1);
  const bool periodNext = nextText >= 0 && KindAt(nextText) == tk::Period;
  // If "NW" is listed, "NW. The" lifts the ban because "The" is longer than one letter and not all
  // capitals, while "NW. B" and "NW. LTD" keep it.
  if (!IsLowerCaseWord(t1) && !t1.empty() && IsUpperCaseAsciiWord(t1) && periodNext && HasText(w1)) {
    const std::string_view t = Text(w1);
    const bool lifted = t == "A" || t == "I" || (t.size() > 1 && !IsUpperCaseAsciiWord(t));
    if (lifted) return false;
  }
  return true;
}

bool EnglishSentenceEndFinder::BeginsOnNewLine() {
  if (line_end()) return true;
  // Newlines count only before the first text token. If there is no such token, Start() is
  // negative, the loop is skipped and the answer is no.
  const int start = Start();
  for (int j = 0; j < start; ++j) {
    if (KindAt(j) == tk::Newline) return true;
  }
  return false;
}

bool EnglishSentenceEndFinder::ShortLineEnds(int i) {
  if (!StartsNewSentenceAfter(i) || i <= 0) return false;
  std::size_t chars = 0;
  // Everything buffered before i counts towards the limit of 40, with a token that has no text
  // counted as one character.
  for (int j = 0; j < i; ++j) chars += HasText(j) ? Text(j).size() : 1;
  if (chars >= 40) return false;
  if (!BeginsOnNewLine()) return false;
  const int start = Start();
  if (start < 0 || start >= i) return false;
  // Starts at 1 for the token at start, which the loop skips; nine text tokens still pass, ten do
  // not.
  int count = 1;
  for (int j = start + 1; j <= i; ++j) {
    if (IsTextTokenAt(j)) ++count;
  }
  if (count >= 10) return false;
  // From the first newline after the start, only white space may follow up to i. Text on a second
  // line means that this is not a single short line.
  for (int j = start + 1; j <= i - 1; ++j) {
    if (KindAt(j) != tk::Newline) continue;
    for (int k = j; k < i; ++k) {
      if (!IsWhitespaceAt(k)) return false;
    }
    break;
  }
  return true;
}

// Recognises a line such as "To: Ann": an unindented, unbroken label, then anything after the
// colon, with the next line unindented too. "Dear Ann" fails at its space, because no colon came
// before it.
bool EnglishSentenceEndFinder::LabelLineEnds(int i) {
  if (i == 0 || !BeginsOnNewLine()) return false;
  // Text and white-space tokens; tags and markers in between play no part.
  auto scanned = [this](int j) {
    if (!FillLookahead(j)) return false;
    const int kind = KindAt(j);
    return kind != tk::EndOfText && (IsSentenceTextKind(kind) || IsWhitespaceAt(j));
  };
  // The line starts unindented (one line end before it at most).
  int first = -1;
  // A line end already seen before the buffer uses up the one allowed newline, so a further one
  // before the label fails.
  bool newlineSeen = line_end();
  for (int j = 0; j < i; ++j) {
    if (!scanned(j)) continue;
    const int kind = KindAt(j);
    if (kind == tk::Newline) {
      if (newlineSeen) return false;
      newlineSeen = true;
      continue;
    }
    if (kind == tk::Space || kind == tk::Tab) return false;
    first = j;
    break;
  }
  if (first < 0) return false;
  // One unbroken run up to i, or up to a colon that follows at least one token of it.
  int j = first;
  // Leaves j just past the colon, or at i when the line has none; in the latter case the
  // continuation check below has nothing to do.
  for (; j < i; ++j) {
    if (!scanned(j)) continue;
    if (KindAt(j) == tk::Colon) {
      if (j == first) return false;
      ++j;
      break;
    }
    if (IsWhitespaceAt(j)) return false;
  }
  // After the colon, every continuation line is indented.
  for (; j < i; ++j) {
    if (KindAt(j) != tk::Newline) continue;
    int k = j + 1;
    while (k < i && !scanned(k)) ++k;
    if (!IsWhitespaceAt(k)) return false;
  }
  // The line after is not indented.
  int k = i + 1;
  while (FillLookahead(k) && !scanned(k) && KindAt(k) != tk::EndOfText) ++k;
  // The end of the text closes the label line. Otherwise an indented next line continues it, while
  // a blank or unindented one ends it.
  if (!FillLookahead(k) || KindAt(k) == tk::EndOfText) return true;
  return KindAt(k) == tk::Newline || !IsWhitespaceAt(k);
}

// Each listed idiom comes with the offset of its punctuation. For "vs. the" with "." at offset 2,
// the tokens after the period must spell " the" and those before it "vs". Whole tokens are
// compared, so "vs. then" does not match.
bool EnglishSentenceEndFinder::IdiomMatchesAt(int i) {
  if (lists_.idioms == nullptr || !HasText(i)) return false;
  const std::string own(Text(i));
  const auto* list = lists_.idioms->IdiomListForPunctuation(own.c_str());
  if (list == nullptr) return false;
  // A white-space token stands for one space, whatever its kind, so an idiom can match across a
  // line break. Tokens that are neither white space nor text are passed over.
  auto pieceAt = [this](int j) -> std::optional<std::string_view> {
    if (IsWhitespaceAt(j)) return std::string_view(" ");
    if (!HasText(j)) return std::nullopt;
    return Text(j);
  };
  for (const auto& [idiom, offsetValue] : *list) {
    const std::size_t offset = offsetValue;
    // The offset is checked first, because substr throws when it starts beyond the end of the
    // idiom.
    if (offset >= idiom.size() || std::string_view(idiom).substr(offset, own.size()) != own) continue;
    // Forward: the tokens after i use up the rest of the idiom exactly.
    std::size_t pos = offset + own.size();
    bool ok = true;
    for (int j = i + 1; pos < idiom.size(); ++j) {
      if (!FillLookahead(j)) {
        ok = false;
        break;
      }
      auto piece = pieceAt(j);
      if (!piece) continue;
      if (std::string_view(idiom).substr(pos, piece->size()) != *piece ||
          pos + piece->size() > idiom.size()) {
        ok = false;
        break;
      }
      pos += piece->size();
    }
    if (!ok) continue;
    // Backward: the tokens before i use up its beginning exactly.
    std::size_t left = offset;
    // left is the number of idiom characters before the punctuation still to be matched; running
    // out of tokens before it reaches 0 fails the idiom.
    for (int j = i - 1; left > 0; --j) {
      if (j < 0) {
        ok = false;
        break;
      }
      auto piece = pieceAt(j);
      if (!piece) continue;
      if (piece->size() > left ||
          std::string_view(idiom).substr(left - piece->size(), piece->size()) != *piece) {
        ok = false;
        break;
      }
      left -= piece->size();
    }
    if (ok) return true;
  }
  return false;
}

std::string_view EnglishSentenceEndFinder::Text(int i) {
  // An absent position and a token without text both give an empty view; HasText also tells a
  // missing text from an empty one.
  if (i < 0) return {};
  return TextAt(i).value_or(std::string_view{});
}

bool EnglishSentenceEndFinder::HasText(int i) { return i >= 0 && TextAt(i).has_value(); }

// Reads ahead if needed, so a rule may ask about a position that is not buffered yet.
int EnglishSentenceEndFinder::KindOrBad(int i) { return i >= 0 && FillLookahead(i) ? KindAt(i) : tk::Bad; }

bool EnglishSentenceEndFinder::IsWord(int i, std::string_view w) {
  if (KindOrBad(i) != tk::Word) return false;
  // An empty w accepts any Word token.
  return w.empty() || Text(i) == w;
}

bool EnglishSentenceEndFinder::BeginsWithLowerCase(int i) {
  const std::string_view t = Text(i);
  return !t.empty() && IsAsciiLower(t[0]);
}

bool EnglishSentenceEndFinder::IsPunctuationAt(int i) {
  const int kind = KindOrBad(i);
  if (IsPunctuationKind(kind)) return true;
  const std::string_view t = Text(i);
  // A mark that was reclassified as a Word, such as a "-" or "+" from the quote closer, still
  // counts as punctuation by its first character.
  return kind == tk::Word && !t.empty() && IsAsciiPunct(t[0]);
}

bool EnglishSentenceEndFinder::IsCommonWordAt(int i) { return HasText(i) && IsCommonEnglishWord(Text(i)); }

bool EnglishSentenceEndFinder::CannotBeginSent(std::string_view word) {
  // The copy supplies the terminating null that c_str callers need, which a string_view does not
  // promise.
  return lists_.cannotBegin != nullptr && lists_.cannotBegin->CannotBeginSent(std::string(word).c_str());
}
bool EnglishSentenceEndFinder::CannotEndSent(std::string_view word) {
  return lists_.cannotEnd != nullptr && lists_.cannotEnd->CannotEndSent(std::string(word).c_str());
}
bool EnglishSentenceEndFinder::CanUseUpPeriod(std::string_view word) {
  // Unlike the neighbouring questions, a missing list means yes here, which switches off rule 4
  // and widens rule 15 in PeriodEndsSentence.
  return lists_.canUseUpPeriod == nullptr || lists_.canUseUpPeriod->CanUseUpPeriod(std::string(word).c_str());
}
bool EnglishSentenceEndFinder::IsListedDottedWord(std::string_view word) {
  return lists_.singleWords != nullptr &&
         lists_.singleWords->IsSingleWordWithPeriods(std::string(word).c_str());
}
bool EnglishSentenceEndFinder::IsLowerCaseWord(std::string_view word) {
  return lists_.lowerCaseWords != nullptr &&
         lists_.lowerCaseWords->IsLowerCaseWord(std::string(word).c_str());
}

}  // namespace ej
