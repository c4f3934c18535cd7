#include "engine/server/job/translation_job.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/learning/statistics_learning.h"
#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/piece_output.h"
#include "engine/server/job/source_pieces.h"
#include "engine/server/preferences/translation_preferences.h"

namespace ej {

namespace {

std::atomic<TranslatorMaker> maker{nullptr};

// Jobs run one at a time past their configuration: the translation core's settings and the
// translation-memory registry are process-wide, so two runs at once would see each other's
// settings and match against each other's archives.
std::timed_mutex& RunLock() {
  static std::timed_mutex m;
  return m;
}

// The preferences a job reads: a copy taken at once, so that a client changing the shared object
// while the job runs changes nothing under it.
ComPtr<ITranslationPreferences> SnapshotOf(ITranslationPreferences* prefs) {
  auto copy = TranslationPreferences::create();
  for (INT i = 0;; ++i) {
    Bstr tag, value;
    HRESULT hr = prefs->GetIthPreferenceTag(i, tag.Receive());
    if (hr == E_INVALIDARG) break;
    if (FAILED(hr)) throw HResultError{hr};
    hr = prefs->GetPreference(tag.Get(), value.Receive());
    if (FAILED(hr)) throw HResultError{hr};
    copy->SetPreference(tag.Get(), value.Get());
  }
  return copy.as<ITranslationPreferences>();
}

// The job's translation-memory archives, open and registered in the process-wide registry for
// its run. The registry is emptied before the archives close, so that nothing looks up a closed
// archive in between; the registry is the translation core's, so it changes under its lock.
class ArchivePhase {
 public:
  explicit ArchivePhase(const std::vector<ArchiveSpec>& specs) {
    archives_.reserve(specs.size());  // registered by address: the vector never moves them
    TranslationCoreGuard core;
    QMVArchiveList::Instance().Reset();
    try {
      for (const ArchiveSpec& spec : specs) {
        archives_.emplace_back(spec.path.c_str(), spec.id);
        archives_.back().OpenArchive();
        archives_.back().Register();
      }
    } catch (...) {
      End();
      throw;
    }
  }
  ArchivePhase(const ArchivePhase&) = delete;
  ArchivePhase& operator=(const ArchivePhase&) = delete;
  ~ArchivePhase() {
    TranslationCoreGuard core;
    End();
  }

 private:
  void End() {
    QMVArchiveList::Instance().Reset();
    for (QMV_Archive& archive : archives_) archive.Close();
    archives_.clear();
  }

  std::vector<QMV_Archive> archives_;
};

// The read locks a job holds: its archives' first, in registry order, then each dictionary's
// user-dictionary and learning-file locks.
std::vector<SimpleFileLock_*> LocksOf(const EngineConfig& config) {
  std::vector<SimpleFileLock_*> locks;
  {
    TranslationCoreGuard core;
    QMVArchiveList::Instance().CollectFileLocks(locks);
  }
  for (const Dictionary_EX& d : config.dictionaries) {
    if (auto* user = d.GetLockingInterface()) locks.push_back(dynamic_cast<SimpleFileLock_*>(user));
    if (auto* learning = d.GetInterfaceAs<Dictionary_EX_40Compiled::LearningFileLockingInterface_>(
            kLearningFileLockingInterfaceName))
      locks.push_back(learning);
  }
  return locks;
}

}  // namespace

void SetTranslatorMaker(TranslatorMaker m) { maker.store(m); }
TranslatorMaker CurrentTranslatorMaker() { return maker.load(); }

void JobControl::Terminate() {
  std::lock_guard guard(lock_);
  canceled_ = true;
  if (current_) current_->Cancel();
}

bool JobControl::Progress(int32_t* value) {
  std::lock_guard guard(lock_);
  if (!translating_) return false;
  const int64_t consumed = int64_t{before_} + (current_ ? current_->Progress() : 0);
  *value = static_cast<int32_t>(std::min<int64_t>(consumed, INT32_MAX));
  return true;
}

void JobControl::SetCurrent(JobTranslator* translator, int32_t before) {
  std::lock_guard guard(lock_);
  current_ = translator;
  before_ = before;
  if (translator) translating_ = true;
  if (current_ && canceled_) current_->Cancel();
}

void JobControl::EndRun() {
  std::lock_guard guard(lock_);
  current_ = nullptr;
  translating_ = false;
}

void RunTranslationJob(ITranslationPreferences* prefs, ITranslationSource* source, ITranslationSink* sink,
                       ISimpleTranslationProgress* progress, JobControl* control) {
  PreferenceReader reader(SnapshotOf(prefs));
  EngineConfig config = BuildEngineConfig(reader);
  const TranslatorKind kind = reader.IsTrue("HTML")   ? TranslatorKind::kHtml
                              : reader.IsTrue("SGML") ? TranslatorKind::kSgml
                                                      : TranslatorKind::kPlain;
  TranslatorMaker make = CurrentTranslatorMaker();
  if (!make) throw HResultError{E_NOTIMPL};
  struct End {
    JobControl* control;
    ~End() { control->EndRun(); }
  } end{control};
  // The client's objects are called only out here, never under a lock: a slow source or sink
  // holds up its own job and no other. Markup spans sentences, so a page is read whole.
  PieceOutput output(sink, progress);
  SourcePieces pieces(source, control);
  std::u16string piece;
  int32_t before = 0;
  while (pieces.Next(&piece, kind != TranslatorKind::kPlain)) {
    const auto length = static_cast<int32_t>(std::min<size_t>(piece.size(), INT32_MAX));
    std::exception_ptr failure;
    {
      // A job waiting for its turn can still be stopped, so that releasing it never waits for
      // the job ahead of it to end.
      std::unique_lock run(RunLock(), std::defer_lock);
      while (!run.try_lock_for(std::chrono::milliseconds(10)))
        if (control->Canceled()) throw UserCanceledException();
      if (control->Canceled()) throw UserCanceledException();
      ArchivePhase archives(config.archives);
      // Read locks on the shared files for the piece's run; the guard drops them on every way
      // out.
      std::vector<SimpleFileLock_*> locks = LocksOf(config);
      std::vector<std::unique_ptr<FileLockSet>> held;
      for (SimpleFileLock_* lock : locks)
        if (lock) held.push_back(std::make_unique<FileLockSet>(lock, LockKind::kRead));
      ComPtr<ITranslationSource> pieceSource = MakePieceSource(std::move(piece));
      std::unique_ptr<JobTranslator> translator =
          make({kind, pieceSource.get(), output.sink(), output.progress(), &config});
      if (!translator) throw HResultError{E_NOTIMPL};
      control->SetCurrent(translator.get(), before);
      try {
        translator->Run();
      } catch (...) {
        failure = std::current_exception();
      }
      control->SetCurrent(nullptr, before + length);
    }
    // What was written before a failure reaches the client too, as it would have at once.
    output.Deliver(before, *control);
    if (failure) std::rethrow_exception(failure);
    before += length;
  }
}

}  // namespace ej
