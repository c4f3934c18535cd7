/*
 * Two jobs on dictionary readings. LexicalFeatures joins a reading's templates through
 * TemplateText and encodes them with the current grammar. SuppressSameCodeReadings lets a
 * fixed-class edge flag the other edges of its code in a cell, then the unary edges built over
 * them. Edges are flagged in place, so the positions that serve as links stay valid.
 */
#include "engine/analysis/parser/lexical_readings.h"

#include <array>
#include <cstring>

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {

namespace {

// The reading's three templates, each ended by a NUL.
std::array<char, 3 * kFormStringFieldSize> TemplateText(const FinePOS_EX& reading, bool* any) {
  std::array<char, 3 * kFormStringFieldSize> text{};
  FormStringSet buffer;
  const FormStringSet& strings = reading.Rep()->FormStrings(buffer, reading.Position());
  std::size_t at = 0;
  *any = false;
  for (const FormStringField& field : strings.field) {
    const std::size_t n = strnlen(field.data(), kFormStringMaxLength);
    *any = *any || n != 0;
    std::memcpy(text.data() + at, field.data(), n);
    // The array starts zeroed, so the skipped byte is the NUL; an empty template still takes one
    // NUL and keeps its place.
    at += n + 1;
  }
  return text;
}

}  // namespace

const std::uint16_t* LexicalFeatures(GrammarCode code, const FinePOS_EX& reading,
                                     FeatureVectorBuffer& buffer) {
  bool any = false;
  const auto text = TemplateText(reading, &any);
  if (!any) {
    return nullptr;
  }
  buffer = {};
  EncodeFeatureTriple(CurrentGrammar(), code, text.data(), buffer);
  return buffer.data();
}

void SuppressSameCodeReadings(ChartCell& cell) {
  // With keepPriority true, user-priority edges are suppressed too; with false they are passed
  // over. Each call follows an edge that was live until then, so the recursion ends.
  auto suppressUnaryOn = [&](auto& self, std::size_t childPosition, bool keepPriority) -> void {
    for (std::uint16_t i = 0; i < cell.edgeCount; ++i) {
      ChartEdge& u = cell.edges[i];
      if (u.kind != ChartEdge::kUnary || u.firstLink != childPosition || (u.flags & ChartEdge::kFixedClass) ||
          (!keepPriority && (u.flags & ChartEdge::kUserPriority))) {
        continue;
      }
      // The first edge of u's group stands for the group.
      std::uint16_t head = i;
      // If edges 4 to 6 are one group and only 4 is live, u = 6 steps back to 4, and the edges
      // over 4 follow.
      while (head > 0 && (cell.edges[head].flags & ChartEdge::kSuppressed) &&
             (cell.edges[head - 1].flags & ChartEdge::kGroupContinues)) {
        --head;
      }
      if (cell.edges[head].flags & ChartEdge::kSuppressed) {
        continue;
      }
      cell.edges[head].flags |= ChartEdge::kSuppressed;
      self(self, head, keepPriority);
    }
  };
  for (std::uint16_t p = 0; p < cell.edgeCount; ++p) {
    const ChartEdge& edge = cell.edges[p];
    if (!(edge.flags & ChartEdge::kFixedClass) || edge.code >= 14999) {
      continue;
    }
    const bool priority = (edge.flags & ChartEdge::kUserPriority) != 0;
    for (std::uint16_t q = 0; q < cell.edgeCount; ++q) {
      ChartEdge& other = cell.edges[q];
      // Two fixed-class readings of one code leave each other alone.
      if (q == p || other.code != edge.code ||
          (other.flags & (ChartEdge::kFixedClass | ChartEdge::kSuppressed)) ||
          (!priority && (other.flags & ChartEdge::kUserPriority))) {
        continue;
      }
      other.flags |= ChartEdge::kSuppressed;
      suppressUnaryOn(suppressUnaryOn, q, priority);
    }
  }
}

}  // namespace ej
