/*
 * Connects the scoring, the ranking hooks and the best-tree chart maker to the engine, and hands a
 * job's learning strength and dialog setting to the analysis.
 */
#include "engine/transfer/translator/analysis_installation.h"

#include <memory>

#include "engine/analysis/ranking/best_tree_transfer_chart.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/transfer/translator/sentence_generation.h"

namespace ej {

void InstallAnalysis() {
  InstallAnalysisScoring();
  InstallRankingHooks();
  SetTransferChartMaker([](SentenceContext& context) -> std::unique_ptr<TransferChart> {
    // Without a best tree there is nothing to adapt, so the maker answers with no chart.
    if (context.bestTree == nullptr) return nullptr;
    return std::make_unique<BestTreeTransferChart>(context);
  });
}

void ApplyAnalysisSettings(const TranslationSettings& settings) {
  // Weak, Normal and Strong learning.
  static constexpr std::uint16_t kLearningPercent[] = {8, 20, 50};
  // A strength outside 0 to 2 leaves the percentage as it was; 1 sets 20.
  if (settings.learningStrength >= 0 && settings.learningStrength <= 2) {
    SetLearningStrength(kLearningPercent[settings.learningStrength]);
  }
  SetDialogDomain(settings.dialog);
}

}  // namespace ej
