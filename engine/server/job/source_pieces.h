// The client's text, read outside every lock of the engine, and handed to the job a piece at a
// time. A client's ReadCharacters may take as long as it likes: while it runs, the job holds
// neither its run lock nor the translation core's lock nor a dictionary's, so other clients'
// jobs go on. A piece ends where a sentence ends, so that translating the pieces one after
// another gives what translating the whole text at once would.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/server/contract/engine_interfaces.h"

namespace ej {

class JobControl;

// Where the text may be cut into pieces: the position just after the last sentence end of
// `text` that is followed by the start of another sentence (text, then a blank line, then
// text; or ., ! or ? with any closing quotes and brackets, then a space or line end and a
// capital, digit or opening quote), or 0 when there is none. The blanks and line ends after a
// sentence end stay with the next piece, as the engine keeps them with the sentence they come
// before and drops them at the end of its text; so a CR LF is never parted.
size_t LastSentenceCut(const std::u16string& text);

class SourcePieces {
 public:
  // A piece is cut once the text read holds a cut and either has reached the piece's size or
  // has been read for kPieceTime, or when the source has ended; a text with no cut grows until
  // kLongestPiece. The first piece is small, so that the client sees its first sentences and
  // progress notes at once (what a piece writes reaches the client when the piece is done);
  // each piece after it may be twice the size of the one before, up to kPieceChars.
  static constexpr size_t kFirstPieceChars = 64;
  static constexpr size_t kPieceChars = size_t{4} << 10;
  static constexpr std::chrono::milliseconds kPieceTime{100};
  static constexpr size_t kLongestPiece = size_t{64} << 20;

  SourcePieces(ITranslationSource* source, const JobControl* control) : source_(source), control_(control) {}

  // The next piece; false when the source has ended and everything has been handed out (the
  // first call gives true even for an empty source, with an empty piece). A whole reads the
  // source to its end as one piece (HTML and SGML, whose markup spans sentences). Raises
  // HResultError for a failed read, UserCanceledException once the job is cancelled.
  bool Next(std::u16string* piece, bool whole = false);

  // Tests: other sizes and time (1, 1, 1 ms: a text is cut wherever it can be; a size too
  // large for the text: it goes whole). All 0: the sizes above.
  static void SetLimitsForTest(size_t first, size_t most, std::chrono::milliseconds time);

 private:
  ITranslationSource* source_;
  const JobControl* control_;
  std::u16string buffer_;
  bool ended_ = false;
  bool givenAny_ = false;
  size_t wanted_ = 0;     // the size of the next piece, once one has been given
  size_t fruitless_ = 0;  // the size of the text read when a search last found no cut
};

}  // namespace ej
