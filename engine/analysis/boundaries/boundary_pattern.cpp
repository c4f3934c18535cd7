/*
 * Turns the written rows of a pattern table into token lists and refuses malformed rows on the
 * way. The main table is cut on first request and then handed out by reference. Its address
 * therefore stays the same, which lets callers recognise it.
 */
#include "engine/analysis/boundaries/boundary_pattern.h"

#include <mutex>
#include <sstream>
#include <stdexcept>

namespace ej {

std::vector<BoundaryPattern> CutBoundaryTable(const std::vector<BoundaryPatternRow>& rows) {
  std::vector<BoundaryPattern> patterns;
  patterns.reserve(rows.size());
  for (const BoundaryPatternRow& row : rows) {
    BoundaryPattern pattern;
    pattern.text = row.text;
    pattern.flags = row.flags;
    pattern.cutOffset = row.cutOffset;
    std::istringstream in(pattern.text);
    for (std::string token; in >> token;) pattern.tokens.push_back(token);
    // Flags are compared whole, so 2 | 4 = 6 is refused just as 1 is. A condition belongs to the
    // main row above it, hence the patterns.empty() test.
    const bool main = pattern.flags == BoundaryPattern::kMain;
    const bool condition =
        pattern.flags == BoundaryPattern::kBefore || pattern.flags == BoundaryPattern::kAfter;
    if (pattern.text.size() > BoundaryPattern::kMaxText || pattern.tokens.empty() ||
        pattern.tokens.size() > BoundaryPattern::kMaxTokens || (!main && !condition) ||
        (main && (pattern.cutOffset < 1 || pattern.cutOffset > 5)) ||
        (condition && (pattern.cutOffset != 0 || patterns.empty()))) {
      throw std::logic_error("bad boundary pattern row \"" + pattern.text + "\"");
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

namespace {

std::once_flag builtOnce;
// Never deleted, so references to it last until the process ends.
std::vector<BoundaryPattern>* mainPatterns = nullptr;

}  // namespace

void BuildBoundaryPatterns() {
  // If the cut throws, the flag stays unset and the next call tries again.
  std::call_once(builtOnce, [] {
    mainPatterns = new std::vector<BoundaryPattern>(CutBoundaryTable(MainBoundaryTableRows()));
  });
}

const std::vector<BoundaryPattern>& MainBoundaryPatterns() {
  BuildBoundaryPatterns();
  return *mainPatterns;
}

}  // namespace ej
