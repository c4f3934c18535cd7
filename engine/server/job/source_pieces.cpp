#include "engine/server/job/source_pieces.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string_view>

#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/translation_job.h"

namespace ej {

namespace {

std::atomic<size_t> gFirstPieceChars{SourcePieces::kFirstPieceChars};
std::atomic<size_t> gPieceChars{SourcePieces::kPieceChars};
std::atomic<long long> gPieceMs{SourcePieces::kPieceTime.count()};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsCloser(char16_t c) {
  return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'}' || c == u'\u2019' || c == u'\u201D';
}
// What may begin a sentence after a sentence end.
bool BeginsSentence(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'"' || c == u'\'' || c == u'(' ||
         c == u'[' || c == u'\u2018' || c == u'\u201C';
}

// Words whose period seldom ends a sentence. A period after one of them is not a cut: a piece
// that goes on to the next cut costs nothing, a cut the engine would not make changes a
// sentence.
bool IsAbbreviation(std::u16string_view word) {
  static constexpr std::array<std::u16string_view, 40> kWords = {
      u"mr",  u"mrs", u"ms",  u"dr",  u"prof", u"st",   u"jr",     u"sr",  u"vs",   u"etc",
      u"no",  u"nos", u"fig", u"inc", u"ltd",  u"co",   u"corp",   u"mt",  u"gen",  u"col",
      u"lt",  u"sgt", u"rev", u"hon", u"dept", u"univ", u"approx", u"ca",  u"cf",   u"vol",
      u"jan", u"feb", u"mar", u"apr", u"jun",  u"jul",  u"aug",    u"sep", u"sept", u"oct"};
  static constexpr std::array<std::u16string_view, 4> kMore = {u"nov", u"dec", u"op", u"pp"};
  std::u16string lower(word);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return std::find(kWords.begin(), kWords.end(), lower) != kWords.end() ||
         std::find(kMore.begin(), kMore.end(), lower) != kMore.end();
}

}  // namespace

size_t LastSentenceCut(const std::u16string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    const char16_t c = text[i];
    if (c == u'\n') {
      // A blank line with text on both sides: the cut comes before it, since the engine keeps
      // the line ends before a sentence and drops those at the end of its text.
      size_t k = i;
      while (k > 0 && (text[k - 1] == u' ' || text[k - 1] == u'\t' || text[k - 1] == u'\r')) --k;
      if (k == 0 || text[k - 1] != u'\n') continue;
      size_t after = i + 1;
      while (after < text.size() && IsSpace(text[after])) ++after;
      size_t before = k - 1;
      while (before > 0 && IsSpace(text[before - 1])) --before;
      if (after < text.size() && before > 0) return before;
      continue;
    }
    if (c != u'.' && c != u'!' && c != u'?') continue;
    size_t j = i + 1;
    while (j < text.size() && IsCloser(text[j])) ++j;
    if (j >= text.size() || !IsSpace(text[j])) continue;
    size_t k = j;
    while (k < text.size() && IsSpace(text[k])) ++k;
    if (k >= text.size() || !BeginsSentence(text[k])) continue;
    if (c == u'.') {
      if (i > 0 && text[i - 1] == u'.') continue;  // an ellipsis
      size_t w = i;
      while (w > 0 && IsAsciiLetter(text[w - 1])) --w;
      const std::u16string_view word(text.data() + w, i - w);
      if (word.size() == 1 || IsAbbreviation(word)) continue;  // an initial, or "Mr."
    }
    return j;
  }
  return 0;
}

void SourcePieces::SetLimitsForTest(size_t first, size_t most, std::chrono::milliseconds time) {
  gFirstPieceChars = first ? first : kFirstPieceChars;
  gPieceChars = most ? most : kPieceChars;
  gPieceMs = time.count() ? time.count() : kPieceTime.count();
}

bool SourcePieces::Next(std::u16string* piece, bool whole) {
  piece->clear();
  const size_t wanted = givenAny_ ? wanted_ : std::min(gFirstPieceChars.load(), gPieceChars.load());
  const auto start = std::chrono::steady_clock::now();
  auto give = [&](size_t cut) {
    piece->assign(buffer_, 0, cut);
    buffer_.erase(0, cut);
    givenAny_ = true;
    fruitless_ = 0;
    wanted_ = std::min(gPieceChars.load(), std::max(wanted, piece->size()) * 2);
    return true;
  };
  for (;;) {
    if (!whole && !buffer_.empty()) {
      // Once the text read has reached the piece's size, or the piece's time is up: the last
      // cut within the piece's size, else the nearest one beyond it.
      const bool late =
          std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(gPieceMs.load());
      // A text that had no cut is searched again once it has doubled, so that a long text
      // without one costs little.
      const bool grown = ended_ || buffer_.size() >= 2 * fruitless_;
      if (grown && (buffer_.size() > wanted || (buffer_.size() == wanted && !ended_) || late)) {
        for (size_t length = wanted;; length *= 2) {
          if (const size_t cut = LastSentenceCut(buffer_.substr(0, length)); cut != 0) return give(cut);
          if (length >= buffer_.size()) break;
        }
        fruitless_ = buffer_.size();
      }
    }
    if (ended_) break;
    if (control_ && control_->Canceled()) throw UserCanceledException();
    Bstr chunk;
    HRESULT hr = source_->ReadCharacters(chunk.Receive());
    if (FAILED(hr)) throw HResultError{hr};
    // As the pipeline reads it: up to its first NUL, and an empty one is the end.
    const std::u16string_view units = chunk.View();
    const std::u16string_view text = units.substr(0, std::min(units.find(u'\0'), units.size()));
    if (text.empty()) {
      ended_ = true;
      continue;
    }
    buffer_.append(text);
    if (buffer_.size() > kLongestPiece) {
      if (whole) throw HResultError{E_OUTOFMEMORY};
      break;  // no cut in all this text: it goes as it is
    }
  }
  if (buffer_.empty() && givenAny_) return false;
  piece->swap(buffer_);
  buffer_.clear();
  givenAny_ = true;
  return true;
}

}  // namespace ej
