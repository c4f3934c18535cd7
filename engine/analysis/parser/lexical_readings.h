// How the readings of a cell enter the chart: the feature vector a reading's templates give
// under a code, and the readings a fixed-class reading of the same code suppresses.
#pragma once

#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

/// The vector of a reading under a code (in `buffer`), or null when its templates are all empty.
const std::uint16_t* LexicalFeatures(GrammarCode code, const FinePOS_EX& reading,
                                     FeatureVectorBuffer& buffer);

/// A reading of fixed class suppresses the other readings of its code in the cell, and the unary
/// edges over them; a user-priority reading is kept unless the fixed one has priority too.
void SuppressSameCodeReadings(ChartCell& cell);

}  // namespace ej
