// The engine's side of a piece's run (see source_pieces.h): the piece as a source of its own,
// and a sink and a progress object that keep what the translator writes until the run is over
// and the job has given its locks back. Then the job hands it all to the client's sink and
// progress in the order it was written, so that a slow sink holds up its own job only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/unknown.h"

namespace ej {

class JobControl;

// A source over one piece: the whole piece at the first read, then the end.
ComPtr<ITranslationSource> MakePieceSource(std::u16string piece);

class PieceOutput {
 public:
  // Asks the client's sink for IFancyTranslationSink and the client's progress for its
  // frequency, once for the whole job.
  PieceOutput(ITranslationSink* sink, ISimpleTranslationProgress* progress);
  ~PieceOutput();
  PieceOutput(const PieceOutput&) = delete;
  PieceOutput& operator=(const PieceOutput&) = delete;

  // For the translator of a piece: a sink that offers IFancyTranslationSink when the client's
  // does, and a progress object (null when the client gets no notes).
  ITranslationSink* sink() const;
  ISimpleTranslationProgress* progress() const;

  // Writes what the last piece's translator wrote, in order, progress notes counted from
  // `before` (the characters of the pieces before it). Raises HResultError for a failed write
  // and UserCanceledException once the job is cancelled (nothing more is written then); a
  // failed note stops the notes, as the pipeline's own do.
  void Deliver(int32_t before, const JobControl& control);

  struct Record;

 private:
  ComPtr<ITranslationSink> clientSink_;
  ComPtr<IFancyTranslationSink> clientFancy_;
  ComPtr<ISimpleTranslationProgress> clientProgress_;
  std::shared_ptr<std::vector<Record>> records_;
  ComPtr<ITranslationSink> sink_;
  ComPtr<ISimpleTranslationProgress> progress_;
};

}  // namespace ej
