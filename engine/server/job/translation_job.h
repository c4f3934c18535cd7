// The translation job a background translation's worker runs: configuration, dictionary read
// locks, the translator, the run, and every release in order. The client's source is read, and
// its sink and progress written, outside the locks (see source_pieces.h and piece_output.h).
#pragma once

#include <atomic>
#include <mutex>

#include "engine/server/job/translator_maker.h"

namespace ej {

// What a job shares with the object that started it, so that Terminate and Progress reach its
// translator only while it lives.
class JobControl {
 public:
  // Cancels the translator if there is one; a cancel before the translator exists stops the
  // job as soon as it would make one.
  void Terminate();
  // False before the first translator exists and once the run is over; otherwise the input
  // characters consumed: those of the pieces already translated and the current translator's
  // progress.
  bool Progress(int32_t* value);
  bool Canceled() const { return canceled_.load(); }

  // For the job: the translator being run over a piece that begins `before` characters into
  // the text; null between pieces. EndRun: the last piece is done.
  void SetCurrent(JobTranslator* translator, int32_t before = 0);
  void EndRun();

 private:
  std::mutex lock_;
  JobTranslator* current_ = nullptr;
  int32_t before_ = 0;
  bool translating_ = false;
  std::atomic<bool> canceled_{false};
};

// Runs one job to its end; raises the failure that ended it (to be reported by the caller).
void RunTranslationJob(ITranslationPreferences* prefs, ITranslationSource* source, ITranslationSink* sink,
                       ISimpleTranslationProgress* progress, JobControl* control);

}  // namespace ej
