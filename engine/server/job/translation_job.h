// The translation job a background translation's worker runs: configuration, dictionary read
// locks, the translator, the run, and every release in order.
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
  // -1 before the translator exists, then its progress; false once the run is over.
  bool Progress(int32_t* value);
  bool Canceled() const { return canceled_.load(); }

  // For the job: the translator being run, or null.
  void SetCurrent(JobTranslator* translator);

 private:
  std::mutex lock_;
  JobTranslator* current_ = nullptr;
  std::atomic<bool> canceled_{false};
};

// Runs one job to its end; raises the failure that ended it (to be reported by the caller).
void RunTranslationJob(ITranslationPreferences* prefs, ITranslationSource* source, ITranslationSink* sink,
                       ISimpleTranslationProgress* progress, JobControl* control);

}  // namespace ej
