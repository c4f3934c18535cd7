/*
 * Pulls tokens through the quote closer into buffer_, finds where the sentence at the front ends,
 * and moves everything up to that position into out_, which NextToken empties one token per call.
 * SplitOffSentence runs one round: it tests positions upward from 0 with IsSentenceEnd, falls back
 * to CutWithoutEnd, and gives the result to EmitSentence. A position is an index into buffer_, and
 * cache_ keeps token texts under the same indexes, so an insertion must shift both and an emission
 * must reset the cache. Creating an EndOfSentence or a line end needs a token factory.
 */
#include "engine/pipeline/sentences/english_sentence_ender.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/pipeline/tokens/english_word_tests.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"
#include "platform/text/ascii.h"
#include "platform/text/cp932.h"

namespace ej {

namespace {

bool IsWhitespaceKind(int kind) { return kind == tk::Newline || kind == tk::Space || kind == tk::Tab; }

// Testing single bytes is enough: trail bytes of code page 932 start at 0x40, so a digit's byte
// value never occurs as the second half of a character.
bool HasAsciiDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Section words that may stand before the period of an enumeration label.
bool IsEnumerationWord(std::string_view word) {
  static constexpr std::array<std::string_view, 13> kWords = {"act",  "book",   "bk", "chapter", "chapt",
                                                              "chap", "part",   "pt", "section", "sect",
                                                              "sec",  "volume", "vol"};
  return std::any_of(kWords.begin(), kWords.end(),
                     [word](std::string_view w) { return platform::text::SameAsciiNoCase(w, word); });
}

// Characters of code page 932 text: a lead byte and the byte after it count once.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++count) {
    // If the text ends in a lone lead byte, i steps past size(); the byte still counts once and
    // the loop test ends the scan.
    if (platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return count;
}

}  // namespace

// closer_ is declared before embedded_closer_, so only its address is taken here, before it is
// constructed.
EnglishSentenceEnder::EnglishSentenceEnder() : cache_(120), closer_(&embedded_closer_) {}

// Filter keeps the producer as well, because SetQuoteCloser later reads it back with GetProducer()
// to wire a replacement.
void EnglishSentenceEnder::SetProducer(Producer* upstream) {
  Filter::SetProducer(upstream);
  closer_->SetProducer(upstream);
}

void EnglishSentenceEnder::SetTokenFactory(TokenFactory* factory) {
  Filter::SetTokenFactory(factory);
  closer_->SetTokenFactory(factory);
}

void EnglishSentenceEnder::SetTextStore(TokenTextStore* store) {
  store_ = store;
  closer_->SetTextStore(store);
}

// The null test comes first, so a failed call leaves the previous closer in place. The current
// wiring is copied over here and later setter calls reach the new closer, so the order of the
// calls does not matter.
void EnglishSentenceEnder::SetQuoteCloser(EnglishQuoteCloser* closer) {
  if (closer == nullptr) throw std::invalid_argument("SetQuoteCloser: null quote closer");
  closer_ = closer;
  closer_->SetProducer(GetProducer());
  closer_->SetTokenFactory(factory());
  closer_->SetTextStore(store_);
}

Token EnglishSentenceEnder::NextToken() {
  if (out_.empty()) SplitOffSentence();
  const Token front = out_.front();
  out_.pop_front();
  return front;
}

// The EndOfText test precedes each pull, so nothing is requested beyond the end of the text. With
// a word and EndOfText buffered, position 1 is available and position 2 answers false.
bool EnglishSentenceEnder::FillLookahead(int i) {
  if (i < 0) return false;
  while (size() <= i) {
    if (!buffer_.empty() && TokenKindOf(buffer_.back()) == tk::EndOfText) return false;
    buffer_.push_back(closer_->NextToken());
  }
  return true;
}

bool EnglishSentenceEnder::IsWhitespaceAt(int i) { return FillLookahead(i) && IsWhitespaceKind(KindAt(i)); }

bool EnglishSentenceEnder::IsTextTokenAt(int i) {
  if (!FillLookahead(i)) return false;
  const int kind = KindAt(i);
  return IsSentenceTextKind(kind) && !IsWhitespaceKind(kind) && kind != tk::EndOfText;
}

// Reads only what is already buffered, so i must not exceed size().
int EnglishSentenceEnder::Prev(int i) {
  for (int j = i - 1; j >= 0; --j) {
    if (!IsWhitespaceKind(KindAt(j))) return j;
  }
  return -1;
}

int EnglishSentenceEnder::Next(int i) {
  for (int j = i + 1; FillLookahead(j); ++j) {
    const int kind = KindAt(j);
    if (kind == tk::EndOfSentence || kind == tk::EndOfText) return -1;
    if (IsTextTokenAt(j)) return j;
  }
  return -1;
}

// A first token that is not white space is the start whatever its kind; only after white space
// must it be a text token.
int EnglishSentenceEnder::Start() {
  if (!FillLookahead(0)) return -1;
  return IsWhitespaceKind(KindAt(0)) ? Next(0) : 0;
}

bool EnglishSentenceEnder::ContentBefore(int i) {
  for (int j = 0; j < i && j < size(); ++j) {
    if (!IsWhitespaceKind(KindAt(j))) return true;
  }
  return false;
}

bool EnglishSentenceEnder::LineBreakBefore(int i) {
  for (int j = i - 1; j >= 0 && j < size(); --j) {
    if (KindAt(j) == tk::Newline) return true;
    if (!IsWhitespaceKind(KindAt(j))) return false;
  }
  return false;
}

// May pull more tokens while it crosses white space. EndOfText is not white space, so reaching it
// without a Newline gives false.
bool EnglishSentenceEnder::LineBreakAfter(int i) {
  for (int j = i + 1; FillLookahead(j); ++j) {
    if (KindAt(j) == tk::Newline) return true;
    if (!IsWhitespaceKind(KindAt(j))) return false;
  }
  return false;
}

bool EnglishSentenceEnder::LongSpaceAfter(int i) {
  if (!FillLookahead(i + 1) || KindAt(i + 1) != tk::Space) return false;
  auto text = TextAt(i + 1);
  return text && CharacterCount(*text) >= 2;
}

std::optional<std::string_view> EnglishSentenceEnder::TextAt(int i) {
  if (!FillLookahead(i)) return std::nullopt;
  // Growing to twice the index avoids a resize for every further token: position 120 in a cache of
  // 120 entries makes it 241.
  if (cache_.size() <= static_cast<std::size_t>(i)) cache_.resize(static_cast<std::size_t>(i) * 2 + 1);
  CachedText& entry = cache_[static_cast<std::size_t>(i)];
  // A separate flag is needed because an absent text is a valid cached answer, which must not send
  // every later call back to the store.
  if (!entry.filled) {
    entry.text = store_ ? store_->TextOf(TokenAt(i)) : std::nullopt;
    entry.filled = true;
  }
  return entry.text;
}

void EnglishSentenceEnder::InsertAt(int i, Token t) {
  buffer_.insert(buffer_.begin() + i, t);
  // The cache may be shorter than the buffer, since it grows only when texts are read. It is
  // enlarged first so that begin() + i is a valid place to insert.
  if (cache_.size() < buffer_.size()) cache_.resize(buffer_.size() * 2);
  cache_.insert(cache_.begin() + i, CachedText{});
}

Token EnglishSentenceEnder::MakeEndOfSentence() {
  if (factory() == nullptr) throw std::logic_error("EnglishSentenceEnder without a token factory");
  return factory()->NewToken(tk::EndOfSentence);
}

// Keeps "a test wrote a position" apart from "a test answered true": a position written without a
// true answer is used if the search runs out, and ExtendEnd applies only to a found end.
void EnglishSentenceEnder::SplitOffSentence() {
  constexpr int kNotWritten = -1;
  int end = kNotWritten;
  bool found = false;
  int searched = 0;
  for (int i = 0; i < kSearchLimit && FillLookahead(i); ++i) {
    searched = i + 1;
    if (IsSentenceEnd(i, end)) {
      ExtendEnd(end);
      found = true;
      break;
    }
  }
  if (!found && end == kNotWritten) end = CutWithoutEnd(searched);
  // The loop has buffered at least one token, so the range is never empty, and each round emits at
  // least position 0, which gives NextToken a front.
  EmitSentence(std::clamp(end, 0, size() - 1));
}

int EnglishSentenceEnder::CutWithoutEnd(int searched) {
  // At the last white space of the searched stretch, so no word is split; else at its end.
  for (int j = searched - 1; j > 0; --j) {
    if (IsWhitespaceKind(KindAt(j))) return j;
  }
  return std::max(searched - 1, 0);
}

void EnglishSentenceEnder::EmitSentence(int end) {
  // Starts from the previous round's state, so a piece made only of spaces keeps it; a token that
  // is not white space clears it.
  bool newline_after_last = line_end_;
  for (int i = 0; i <= end; ++i) {
    const Token t = TokenAt(i);
    const int kind = TokenKindOf(t);
    // Text that is only white space gets no EndOfSentence, nor does an EndOfText left alone after
    // a sentence was emitted.
    if (kind == tk::EndOfText && i > 0 && ContentBefore(i)) AppendEndOfSentence();
    out_.push_back(t);
    if (kind == tk::Newline) {
      newline_after_last = true;
    } else if (!IsWhitespaceKind(kind)) {
      newline_after_last = false;
    }
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + end + 1);
  // Only as many entries as positions remain: a cache grown by one long search must not make
  // every later short sentence pay for clearing it.
  cache_.assign(std::max<std::size_t>(120, buffer_.size()), CachedText{});
  line_end_ = newline_after_last;
  // Must follow the erase: the closer is given just the tokens not yet emitted.
  closer_->AfterSentence(buffer_);
}

bool EnglishSentenceEnder::IsSentenceEnd(int i, int& end) {
  if (!FillLookahead(i)) return false;
  const int kind = KindAt(i);
  // Called for its effect on the label set; the answer is not used, and a period ends nothing
  // here.
  if (kind == tk::Period) MarkLabelPeriod(i);
  if (kind == tk::EndOfSentence || kind == tk::SkippedSent) {
    end = i;
    return true;
  }
  if (kind == tk::EndOfText) {
    if (i > 0 && !LineBreakBefore(i)) {
      // A sentence cut by the end of the text still ends on a line end.
      if (factory() == nullptr) throw std::logic_error("EnglishSentenceEnder without a token factory");
      // For a word followed by EndOfText, i is 1: the Newline goes in at 1, EndOfText moves to 2,
      // and end becomes 2 so that both are emitted.
      InsertAt(i, factory()->NewToken(tk::Newline));
      ++i;
    }
    end = i;
    return true;
  }
  return false;
}

// Compares up to three tokens before the period, white space skipped, with the known label shapes,
// and the leftmost must be the sentence start. For "Chapter 5." the period is at 3, p1 is 2 ("5")
// and p2 is 0, which equals start. A period followed by a line break is never a label.
bool EnglishSentenceEnder::MarkLabelPeriod(int a) {
  if (label_periods_ == nullptr || LineBreakAfter(a)) return false;
  const int start = Start();
  const int p1 = Prev(a);
  const int p2 = p1 >= 0 ? Prev(p1) : -1;
  const int p3 = p2 >= 0 ? Prev(p2) : -1;
  auto text = [this](int i) { return i >= 0 ? TextAt(i).value_or("") : std::string_view{}; };
  auto short_or_digit = [&](int i) {
    return i >= 0 && (CharacterCount(text(i)) < 3 || HasAsciiDigit(text(i)));
  };
  auto section_word = [&](int i) { return i >= 0 && IsEnumerationWord(text(i)); };
  auto kind = [this](int i) { return i >= 0 ? KindAt(i) : tk::Bad; };

  bool label = false;
  if (p1 >= 0 && p1 == start && (kind(p1) == tk::Number || HasAsciiDigit(text(p1)))) {
    label = true;  // "1." "2a."
  } else if (kind(p1) == tk::Number && p2 >= 0 && p2 == start && kind(p2) == tk::Word && section_word(p2)) {
    label = true;  // "Chapter 5."
  } else if (p1 >= 0 && p1 == start && section_word(p1)) {
    label = true;  // "Sec."
  } else if (kind(p1) == tk::Number && kind(p2) == tk::Period && p3 >= 0 && p3 == start && section_word(p3)) {
    label = true;  // "Sec. 5."
  } else if (short_or_digit(p1) && (kind(p2) == tk::Word || kind(p2) == tk::NonClosingHyphen) &&
             text(p2) == "-" && p3 >= 0 && p3 == start && short_or_digit(p3)) {
    label_periods_->Insert(TokenAt(p2));  // "A-3.": the hyphen too
    label = true;
  }
  if (label) label_periods_->Insert(TokenAt(a));
  return label;
}

bool EnglishSentenceEnder::EndsWithTerminalPunctuation(const std::vector<Token>& tokens) {
  auto is_stop = [](int kind) {
    return kind == tk::QuestionMark || kind == tk::ExclamationMark || kind == tk::Period;
  };
  for (std::size_t n = tokens.size(); n > 0; --n) {
    const int kind = TokenKindOf(tokens[n - 1]);
    if (kind == tk::EndOfText || kind == tk::EndOfSentence || kind == tk::SkippedSent || kind == tk::Space ||
        kind == tk::Tab) {
      continue;
    }
    if (kind == tk::Newline || is_stop(kind)) return true;
    if (kind == tk::CloseQuote || kind == tk::CloseParen || kind == tk::CloseBracket) {
      // Looks back exactly one token: a period and a closing quote pass, but a period, a closing
      // quote and a closing parenthesis do not.
      return n >= 2 && is_stop(TokenKindOf(tokens[n - 2]));
    }
    return false;
  }
  return false;
}

}  // namespace ej
