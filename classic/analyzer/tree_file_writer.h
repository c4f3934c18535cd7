// The analysis tree file of one sentence: the root with the sentence defaults, below it the
// segments in order, phrase groups of alternative segmentations, usage groups of alternative
// words, and the words with their dictionary properties at the leaves.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/segment_lattice.h"
#include "classic/analyzer/sentence_defaults.h"

namespace classic {

/// Room for tree texts that serves sentence after sentence: it grows to the longest tree and is
/// never cleared, so that writing a tree costs no filling of its room.
class TreeText {
 public:
  std::string_view View() const { return std::string_view(data_.get(), size_); }

 private:
  friend class TreeFileWriter;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

class TreeFileWriter {
 public:
  /// Words one segment may hold.
  static constexpr std::size_t kWordsPerSegment = 19;

  TreeFileWriter(const MorphologyDictionary& dictionary, AnalysisState& state, const SegmentLattice& lattice,
                 const SentenceDefaults& defaults)
      : dictionary_(dictionary), state_(state), lattice_(lattice), defaults_(defaults) {}

  /// The tree's text; false, with `error` set, when the lattice has no start segment or a
  /// segment holds more words than a segment may (the text is then of no use).
  bool Write(TreeText* text, std::string* error);
  /// The same into a string of its own.
  bool Write(std::string* text, std::string* error);

 private:
  bool WriteTree();
  bool WriteChain(int segment, int end, int depth);
  void WriteSegment(const LatticeNode& node);
  void WriteWord(std::int16_t hit, bool preconnect);
  void WriteUnknown(const LatticeNode& node);
  void WriteConjugation(const WordRecord& word, const WordHit& hit);
  void WriteTechnicalAlternatives(std::size_t word);
  std::string_view Span(int start, int end) const;
  void Number(std::string_view name, long value);
  void Text(std::string_view name, std::string_view value, std::string_view after);
  // The text is written into the caller's room, which grows only when a tree is longer than
  // any before it.
  char* Room(std::size_t size) {
    if (used_ + size > out_->capacity_) Grow(size);
    return out_->data_.get() + used_;
  }
  void Grow(std::size_t size);
  void Put(std::string_view text) {
    const std::size_t size = text.size();
    const char* from = text.data();
    // Most pieces are short: copied in two overlapping moves instead of a call.
    char* to = Room(size < 16 ? 16 : size);
    if (size >= 8 && size <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
      std::memcpy(to, from, size);
    }
    used_ += size;
  }
  void Put(char c) {
    *Room(1) = c;
    ++used_;
  }
  static const char* Flag(bool preconnect) {
    return preconnect ? "(PRECONNECT-FLAG,T)]\n" : "(PRECONNECT-FLAG,NIL)]\n";
  }

  const MorphologyDictionary& dictionary_;
  AnalysisState& state_;
  const SegmentLattice& lattice_;
  const SentenceDefaults& defaults_;
  TreeText* out_ = nullptr;
  std::size_t used_ = 0;
  std::string error_;
  long sortNumber_ = 1;
  std::vector<std::int16_t> words_;
  // A segment's usages: their words in runs, the end of each run.
  std::vector<std::int16_t> usageWords_;
  std::vector<std::size_t> usageEnds_;
  std::vector<std::uint8_t> taken_;
  std::string properties_;
};

}  // namespace classic
