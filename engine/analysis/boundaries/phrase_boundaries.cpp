/*
 * Finds stretches of a long sentence and flags them as regions in the chart. The words are copied
 * into a plain list, with a noun-like mark taken from their chart edges, and given to a finder
 * that reports regions through a callback. The finder first pairs brackets, quotes and dashes,
 * then splits the sentence recursively at pattern matches. That order matters, since the stored
 * pairs decide which splits are allowed.
 */
#include "engine/analysis/boundaries/phrase_boundaries.h"

#include <string_view>
#include <utility>

#include "engine/analysis/chart/cell_walks.h"
#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

constexpr std::string_view kOpenQuote = "zxjOPENQ";
constexpr std::string_view kCloseQuote = "zxjCLOSEQ";
constexpr std::string_view kDash = "zxjDASH";
constexpr std::string_view kPeriodBeforeQuote = "zxjPRDor0";

int BracketClass(std::string_view text) {
  // Only equality of the results matters. Without the prefix the quote tokens start with 'O' and
  // 'C' and share 67, so they pair with each other; the dash has its own number.
  if (text.starts_with("zxj")) text.remove_prefix(3);
  if (text.empty()) return 0;
  switch (text[0]) {
    case '(':
    case ')':
      return 41;
    case 'C':
    case 'O':
      return 67;
    case 'D':
      return 68;
    case '[':
    case ']':
      return 93;
    case '{':
    case '}':
      return 125;
    default:
      return 0;
  }
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Words and patterns are held by reference and must outlive the finder.
PhraseBoundaryFinder::PhraseBoundaryFinder(const std::vector<BoundaryWord>& words, MarkRegion markRegion,
                                           const std::vector<BoundaryPattern>& patterns)
    : words_(words), markRegion_(std::move(markRegion)), patterns_(patterns) {}

std::shared_ptr<const PhraseBoundaryFinder::MainRowIndex> PhraseBoundaryFinder::IndexMainRows(
    const std::vector<BoundaryPattern>& patterns) {
  auto index = std::make_shared<MainRowIndex>();
  // Row numbers are appended in ascending order, which the merge in FirstMainMatchAt needs.
  // Condition rows are left out because they are reached from their main row.
  for (std::size_t r = 0; r < patterns.size(); ++r) {
    const BoundaryPattern& row = patterns[r];
    if (row.flags != BoundaryPattern::kMain) continue;
    if (!row.tokens.empty() && IsLiteralBoundaryToken(row.tokens[0])) {
      index->byFirstToken[BoundaryTokenKey(row.tokens[0])].push_back(r);
    } else {
      index->anyFirstToken.push_back(r);
    }
  }
  return index;
}

void PhraseBoundaryFinder::Run() {
  const int n = static_cast<int>(words_.size());
  pairs_.clear();
  recorded_.reset();
  mainMatches_.assign(words_.size(), std::nullopt);
  if (words_.size() < kBoundaryMinWords) return;
  if (!mainRows_) {
    if (&patterns_ == &MainBoundaryPatterns()) {
      static const std::shared_ptr<const MainRowIndex> mainTable = IndexMainRows(MainBoundaryPatterns());
      mainRows_ = mainTable;
    } else {
      mainRows_ = IndexMainRows(patterns_);
    }
  }
  last_ = n - 1;
  const std::string_view lastText = words_[n - 1].text;
  // A final stop or question mark stays out of the pattern range; a closing bracket or quote not.
  if (n > 1 && (lastText.empty() || !IsAsciiAlnum(lastText[0])) && lastText != ")" && lastText != "]" &&
      lastText != "}" && lastText != kCloseQuote) {
    last_ = n - 2;
  }
  BracketPass();
  Segment(0, last_, false);
  // Later cuts overwrite recorded_, so it ends as the last cut of the sentence. The stretch after
  // it has no further boundary that would mark it, so it is marked here.
  if (recorded_ && recorded_->end == last_ && recorded_->position >= 1 && recorded_->position <= last_ - 1) {
    markRegion_(recorded_->position, last_ - 1);
  }
}

void PhraseBoundaryFinder::BracketPass() {
  struct Open {
    int position;
    int bracketClass;
  };
  std::vector<Open> stack;
  bool dashOpen = false;
  for (int w = 0; w < last_; ++w) {
    const std::string_view text = words_[w].text;
    const bool dash = text == kDash;
    const bool opener =
        text == "(" || text == "[" || text == "{" || text == kOpenQuote || (dash && !dashOpen);
    const bool closer =
        text == ")" || text == "]" || text == "}" || text == kCloseQuote || (dash && dashOpen);
    if (opener) {
      if (stack.size() < kMaxOpenBrackets) {
        stack.push_back({w, BracketClass(text)});
        if (dash) dashOpen = true;
      }
      continue;
    }
    // Only the innermost opener can be closed: in "( [ )" the ")" meets "[" and is ignored, and
    // both openers stay on the stack.
    if (!closer || stack.empty() || stack.back().bracketClass != BracketClass(text)) continue;
    if (dash) dashOpen = false;
    // A period taken into the closing quote stays outside the region.
    const int u = (text == kCloseQuote && w > 0 && words_[w - 1].text == kPeriodBeforeQuote) ? w - 1 : w;
    const int v = stack.back().position;
    stack.pop_back();
    // At least two words must lie between: opener 10 and closer 14 mark 11 to 13 and store the
    // pair {10, 15}, while closer 12 marks nothing. Regions are still marked once pairs_ is full.
    if (u - v > 2) {
      markRegion_(v + 1, u - 1);
      if (pairs_.size() < kMaxPairs) pairs_.push_back({v, u + 1});
    }
  }
}

// A span may not start inside a pair, nor end inside a pair that opens within it. An end that
// touches the opener or the position after the closer also fails, unless it is excused.
bool PhraseBoundaryFinder::SpanPasses(int e, int f, bool excuseE, bool excuseF) const {
  for (const Pair& pair : pairs_) {
    const int p = pair.opener;
    const int q = pair.afterClose;
    if (!excuseE && (e == p || e == q)) return false;
    if (!excuseF && (f == p || f == q)) return false;
    if (p < e && e < q) return false;
    if (e < p && p < f && f < q) return false;
  }
  return true;
}

bool PhraseBoundaryFinder::CutPasses(int s, int g, int t) const {
  // The outer ends may sit on a pair's edge, the cut may not: with the pair {10, 15}, g from 10 to
  // 15 is refused, while 9 and 16 pass if s and t are clear of the pair.
  return SpanPasses(s, g, true, false) && SpanPasses(g, t, false, true);
}

bool PhraseBoundaryFinder::TokensMatch(const std::vector<std::string>& tokens, int at) const {
  // Running off either end is no match, so a condition that needs words before the sentence start
  // cannot reject a row.
  if (at < 0 || at + static_cast<int>(tokens.size()) > static_cast<int>(words_.size())) return false;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (!BoundaryTokenMatches(tokens[k], words_[at + k])) return false;
  }
  return true;
}

std::optional<PhraseBoundaryFinder::Match> PhraseBoundaryFinder::MatchMainAt(int g) const {
  if (g < 0 || static_cast<std::size_t>(g) >= mainMatches_.size()) return FirstMainMatchAt(g);
  // The outer optional tells whether the position was asked before, the inner one whether a row
  // matched, so misses are kept too.
  std::optional<std::optional<Match>>& kept = mainMatches_[static_cast<std::size_t>(g)];
  if (!kept) kept = FirstMainMatchAt(g);
  return *kept;
}

std::optional<PhraseBoundaryFinder::Match> PhraseBoundaryFinder::FirstMainMatchAt(int g) const {
  if (g < 0 || static_cast<std::size_t>(g) >= words_.size() || !mainRows_) return std::nullopt;
  static const std::vector<std::size_t> kNone;
  const auto literal = mainRows_->byFirstToken.find(BoundaryTokenKey(words_[g].text));
  const std::vector<std::size_t>& named = literal == mainRows_->byFirstToken.end() ? kNone : literal->second;
  const std::vector<std::size_t>& open = mainRows_->anyFirstToken;
  // Both lists are in table order, and the first row of the table that matches wins.
  for (std::size_t i = 0, j = 0; i < named.size() || j < open.size();) {
    // Takes the smaller row number each time: named {4, 9} and open {2, 7} are tried as 2, 4, 7,
    // 9.
    const std::size_t r =
        j == open.size() || (i < named.size() && named[i] < open[j]) ? named[i++] : open[j++];
    const BoundaryPattern& row = patterns_[r];
    if (!TokensMatch(row.tokens, g)) continue;
    const int after = g + static_cast<int>(row.tokens.size());
    bool rejected = false;
    // The condition rows directly below a main row are vetoes, and one hit is enough. For ", and"
    // at g = 20, a two-token before condition is tested at 18 and an after condition at 22.
    for (std::size_t c = r + 1; c < patterns_.size() && patterns_[c].flags != BoundaryPattern::kMain; ++c) {
      const BoundaryPattern& condition = patterns_[c];
      const int at =
          condition.flags == BoundaryPattern::kBefore ? g - static_cast<int>(condition.tokens.size()) : after;
      if (TokensMatch(condition.tokens, at)) {
        rejected = true;
        break;
      }
    }
    if (!rejected) return Match{g + row.value, g + row.cutOffset};
  }
  return std::nullopt;
}

std::optional<PhraseBoundaryFinder::Match> PhraseBoundaryFinder::FindBoundary(int i, int e,
                                                                              bool skipFirst) const {
  if (e - i <= 10) return std::nullopt;
  // Away from the sentence ends the search keeps two positions clear: i = 20 and e = 40 tries 22
  // to 37.
  const int s = i == 0 ? i : i + 2;
  const int t = e == last_ ? e : e - 2;
  for (int g = s; g < t; ++g) {
    if (skipFirst && g == i) continue;
    const std::optional<Match> match = MatchMainAt(g);
    if (match && CutPasses(s, g, t)) return match;
  }
  return std::nullopt;
}

void PhraseBoundaryFinder::Segment(int i, int e, bool skipFirst) {
  const std::optional<Match> found = FindBoundary(i, e, skipFirst);
  if (!found) return;
  int g = found->boundary;
  if (g > i) {
    markRegion_(i, g - 1);
    Segment(i, g, false);
  }
  Segment(g, found->cut, g == i);
  g = found->cut;
  // Set before the right-hand call so that a later cut there replaces it. CutBoundaryTable demands
  // an offset of at least 1, so with its rows that call starts past i and the recursion ends.
  recorded_ = Record{g, e};
  Segment(g, e, g == i);
}

namespace {

bool NounLike(const SentenceContext& context, std::uint16_t w) {
  // An unknown symbol name becomes kBad, and the kBad test below keeps it from matching edges that
  // carry that code.
  static const GrammarCode prn = FindGrammarSymbol("PRN").value_or(sym::kBad);
  static const GrammarCode art = FindGrammarSymbol("ART").value_or(sym::kBad);
  const SentenceWord& word = context.words[w];
  const bool capital = !word.text.empty() && word.text[0] >= 'A' && word.text[0] <= 'Z';
  const ChartCell& cell = context.cells[ChartCellIndex(0, w)];
  for (std::uint16_t k = 0; k < cell.edgeCount && cell.edges != nullptr; ++k) {
    const ChartEdge& edge = cell.edges[k];
    if (edge.code == sym::kN && capital) return true;
    if (edge.code != sym::kBad && (edge.code == prn || edge.code == art) &&
        edge.firstLink < context.entryList.size() &&
        context.entryList[edge.firstLink].Entry().Headword().find(' ') == std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

void ApplyBoundaryPatterns() {
  SentenceContext* context = CurrentSentence();
  if (context == nullptr || context->wordCount < kBoundaryMinWords || !context->cells) return;
  const std::uint16_t n = context->wordCount;
  std::vector<BoundaryWord> words(n);
  for (std::uint16_t w = 0; w < n && w < context->words.size(); ++w) {
    words[w].text = context->words[w].text;
    words[w].nounLike = NounLike(*context, w);
  }
  PhraseBoundaryFinder finder(words, [&](int first, int last) {
    if (first < 0 || last < first || last >= n) return;
    // Cells are addressed by length minus one and last word: the region 11 to 13 is Cell(2, 13).
    // Bracket regions arrive first, so they can keep a crossing segment out.
    const auto k = static_cast<std::uint16_t>(last - first);
    const auto j = static_cast<std::uint16_t>(last);
    if (!ChartSpanHasFlag(k, j, cell::kRegion | cell::kFixedPhrase))
      context->Cell(k, j).flags |= cell::kRegion;
  });
  finder.Run();
}

}  // namespace ej
