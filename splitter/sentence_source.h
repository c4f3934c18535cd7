// Walking one text sentence by sentence: the per-object source of the second splitter class,
// and the process-wide single text of the first.
#pragma once

#include <string>
#include <string_view>

#include "splitter/sentence_cutter.h"

namespace splitter {

// A text with its own copy and cursor; passes over empty sentences and reports where each
// sentence lies in the text and how much of the text is consumed.
class SentenceSource {
 public:
  struct Piece {
    std::string_view sentence;  // valid until the next call on this source
    size_t offset = 0;          // byte offset of the piece in the text
    size_t length = 0;          // bytes the piece consumed, up to the start of the next piece
    int percent = 0;            // 100 * consumed / text length, rounded down
  };

  // Replaces any earlier text (cut at its first NUL) and starts from its beginning. Throws
  // std::bad_alloc when the copy or the sentence buffer cannot be allocated.
  void setText(std::string_view text);
  bool hasText() const { return hasText_; }

  // The next non-empty sentence: true with `piece` filled; false at the end (and on every later
  // call, and without a text), with piece.percent 100.
  bool next(const SplitterTables& tables, Piece& piece);

 private:
  std::string text_;
  std::string sentence_;
  size_t cursor_ = 0;
  size_t consumed_ = 0;
  bool hasText_ = false;
  SentenceCutter cutter_;
};

// The single working text of the first class: every sentence, empty ones included.
class SingleTextSplitter {
 public:
  // Keeps a copy of the text, replacing an earlier one. Throws std::bad_alloc.
  void start(std::string_view text);
  void close();
  bool started() const { return started_; }
  // The next sentence, or false once the text is used up (and on every later call until the
  // next start). Needs started().
  bool next(const SplitterTables& tables, std::string_view& sentence);

 private:
  std::string text_;
  std::string sentence_;
  size_t pos_ = 0;
  bool started_ = false;
  SentenceCutter cutter_;
};

}  // namespace splitter
