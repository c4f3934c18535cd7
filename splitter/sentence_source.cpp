#include "splitter/sentence_source.h"

namespace splitter {
namespace {

std::string_view untilNul(std::string_view text) {
  const auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

void SentenceSource::setText(std::string_view text) {
  text = untilNul(text);
  std::string copy(text);
  std::string buffer;
  buffer.reserve(copy.size() + 1);  // a sentence never outgrows the bytes it consumed
  text_.swap(copy);
  sentence_.swap(buffer);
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
  text = untilNul(text);
  std::string copy(text);
  std::string buffer;
  buffer.reserve(copy.size() + 1);
  text_.swap(copy);
  sentence_.swap(buffer);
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
