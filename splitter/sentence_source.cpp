#include "splitter/sentence_source.h"

namespace splitter {
namespace {

// Replaces `text` with a copy of `source` up to its first NUL and gives `sentence` room for
// the longest sentence of it (a sentence never outgrows the bytes it consumed). Both or neither
// change: std::bad_alloc leaves them as they were.
void takeText(std::string_view source, std::string& text, std::string& sentence) {
  const auto nul = source.find('\0');
  if (nul != std::string_view::npos) source = source.substr(0, nul);
  std::string copy(source);
  std::string buffer;
  buffer.reserve(copy.size() + 1);
  text.swap(copy);
  sentence.swap(buffer);
}

}  // namespace

void SentenceSource::setText(std::string_view text) {
  takeText(text, text_, sentence_);
  cursor_ = 0;
  consumed_ = 0;
  hasText_ = true;
}

bool SentenceSource::next(const SplitterTables& tables, Piece& piece) {
  while (hasText_) {
    const size_t before = cursor_;
    if (!cutter_.cut(text_, cursor_, tables, sentence_)) break;
    const size_t length = cursor_ - before;
    consumed_ += length;
    if (sentence_.empty()) continue;
    piece.sentence = sentence_;
    piece.offset = before;
    piece.length = length;
    piece.percent = static_cast<int>(consumed_ * 100 / text_.size());
    return true;
  }
  piece.percent = 100;
  return false;
}

void SingleTextSplitter::start(std::string_view text) {
  takeText(text, text_, sentence_);
  pos_ = 0;
  started_ = true;
}

void SingleTextSplitter::close() {
  std::string().swap(text_);
  std::string().swap(sentence_);
  pos_ = 0;
  started_ = false;
}

bool SingleTextSplitter::next(const SplitterTables& tables, std::string_view& sentence) {
  if (!started_ || !cutter_.cut(text_, pos_, tables, sentence_)) return false;
  sentence = sentence_;
  return true;
}

}  // namespace splitter
