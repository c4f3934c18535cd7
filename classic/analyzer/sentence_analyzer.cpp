/*
 * Turns one Shift-JIS sentence into a tree file, into lookup results in the profile, or into the
 * English of a fixed phrase. AnalyzeSentence prepares the text and decides on the fallback;
 * RunAnalysis takes it through the stages, which share state_ and hand their hits on through it.
 * The stop value in state_ steers the flow: a stage that ends early leaves it changed, and the
 * answer is made from it. Init has to succeed first, since without a morphology dictionary a
 * sentence is answered with kNoTreeFile.
 */
#include "classic/analyzer/sentence_analyzer.h"

#include "classic/analyzer/alternative_groups.h"
#include "classic/analyzer/dictionary_pickup.h"
#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/lookup_results.h"
#include "classic/analyzer/phrase_dictionary.h"
#include "classic/analyzer/segment_lattice.h"
#include "classic/analyzer/technical_dictionary.h"
#include "classic/analyzer/tree_file_writer.h"
#include "classic/analyzer/user_word_lookup.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/common/tree_file_name.h"

namespace classic {

namespace {
// The EUC-JP code of the space: both bytes are above 0x7F, so it counts as one ordinary two-byte
// character.
constexpr const char* kIdeographicSpace = "\xa1\xa1";
}

SentenceAnalyzer::~SentenceAnalyzer() = default;

bool CheckSentence(std::string_view euc) {
  for (char c : euc) {
    // The cast matters where char is signed: a byte such as 0xA1 would otherwise be negative and
    // count as below 0x80.
    if (static_cast<unsigned char>(c) < 0x80) return false;
  }
  return true;
}

// A limit answers 1 like a full analysis, because AnalyzeSentence has already tried the fallback
// sentence by then; the limit itself travels in Result::limit. An overlong sentence and a missing
// tree file both end in the default, 4.
int SentenceAnalyzer::ReplyCode(AnalysisStop status) {
  switch (status) {
    case AnalysisStop::kAnalysed:
    case AnalysisStop::kLimit:
      return 1;
    case AnalysisStop::kInterrupted:
      return 2;
    case AnalysisStop::kFixedPhrase:
      return 3;
    default:
      return 4;
  }
}

// Folder and name are joined as they stand. RunAnalysis takes the empty result to mean that no
// folder is set.
std::string SentenceAnalyzer::TreePath() const {
  return treeFolder_.empty() ? std::string() : treeFolder_ + kTreeFileName;
}

bool SentenceAnalyzer::Init(std::string* error) {
  directory_ = profile_.Get("DICP", "dir", "-");
  // The "-" passed as the default stands for a missing entry.
  if (directory_ == "-") {
    *error = "no dictionaries are installed (DICP dir)";
    return false;
  }
  morphology_ = MorphologyDictionary::Open(directory_, error);
  if (!morphology_) return false;
  // The file name is appended directly, so the directory has to end in a separator.
  if (!LoadSentenceDefaults(directory_ + "def_cur.dat", &fileDefaults_, error)) return false;
  LoadSettings();
  // These names always have indexes, so user and technical records can be written with them.
  for (const char* name : {"E_CAT", "E_LEX", "E_UID", "HEAD_PRONUNCIATION"}) morphology_->PropertyIndex(name);
  return true;
}

void SentenceAnalyzer::LoadSettings() {
  // Each reading starts from the file's values, because the settings replace only some fields;
  // without this copy an earlier setting would linger.
  defaults_ = fileDefaults_;
  userDictionaryOn_ = ApplyTranslationSettings(profile_, &defaults_).userDictionary;
}

// An interruption sticks: once it is recorded, the check is not asked again for this sentence.
// With no check set, nothing interrupts.
bool SentenceAnalyzer::Interrupted() {
  if (state_.stop == AnalysisStop::kInterrupted) return true;
  if (interrupt_ && !interrupt_()) state_.stop = AnalysisStop::kInterrupted;
  return state_.stop == AnalysisStop::kInterrupted;
}

SentenceAnalyzer::Result SentenceAnalyzer::AnalyzeSentence(std::string_view sjis, AnalysisMode mode) {
  Result result;
  state_.stop = AnalysisStop::kAnalysed;
  state_.limit.clear();
  state_.mode = mode;
  if (!morphology_) {
    result.status = AnalysisStop::kNoTreeFile;
    return result;
  }
  std::string text(sjis);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  // The widened sentence is bounded while it is written; a longer one is answered, not fatal.
  if (!SjisToEucFullwidth(text, kSentenceLimit)) {
    result.status = AnalysisStop::kTooLong;
    result.limit = "the sentence is longer than 500 bytes";
    return result;
  }
  // This comes before the technical dictionaries are opened, so the early return has none to
  // close.
  if (mode == AnalysisMode::kSentence && dictionaries_.phrases) {
    if (auto english = MatchFixedPhrase(text, *dictionaries_.phrases)) {
      result.status = AnalysisStop::kFixedPhrase;
      result.english = std::move(*english);
      return result;
    }
  }
  // The result of Open is not needed: a dictionary that stays closed simply gives no hits in
  // Lookup.
  for (TechnicalDictionary* t : dictionaries_.technical) {
    if (t && t->Loaded()) t->Open();
  }
  bool done = false;
  if (text.size() > 1) {
    // Characters are two bytes wide, so clearing the lowest bit of the size drops an odd last
    // byte: 7 bytes become 6.
    state_.sentence = text.substr(0, text.size() & ~std::size_t{1});
    if (CheckSentence(state_.sentence)) {
      // An interruption or a failed tree write also counts as done, since the fallback sentence
      // could not change either outcome.
      done = RunAnalysis() || state_.stop == AnalysisStop::kInterrupted ||
             state_.stop == AnalysisStop::kNoTreeFile;
    } else {
      state_.NoteLimit("check_sent: the sentence holds single-byte characters");
    }
  }
  if (!done) {
    // The transfer engine still finds a tree (a lookup its answer): one ideographic space. A
    // limit that led here stays in the status and the result, so that it is not taken for an
    // ordinary analysis.
    const AnalysisStop before = state_.stop;
    const std::string why = state_.limit;
    // RunAnalysis gives up after the pick-up on any other stop value, so the old one is set aside
    // for the second run.
    state_.stop = AnalysisStop::kAnalysed;
    state_.sentence = kIdeographicSpace;
    RunAnalysis();
    // The first status returns only if the fallback went through; a new interruption or write
    // failure outranks it. Likewise the first limit wins, and the fallback's own is kept only when
    // there was none before.
    if (state_.stop == AnalysisStop::kAnalysed) state_.stop = before;
    if (state_.limit.empty() || !why.empty()) state_.limit = why;
  }
  for (TechnicalDictionary* t : dictionaries_.technical) {
    if (t && t->Loaded()) t->Close();
  }
  result.status = state_.stop;
  result.limit = state_.limit;
  return result;
}

bool SentenceAnalyzer::RunAnalysis() {
  if (Interrupted()) return false;
  DictionaryPickup::Sources sources;
  sources.userWords = userDictionaryOn_ ? dictionaries_.userLookup : nullptr;
  sources.technical[0] = dictionaries_.technical[0] && dictionaries_.technical[0]->Loaded()
                             ? dictionaries_.technical[0]
                             : nullptr;
  sources.technical[1] = dictionaries_.technical[1] && dictionaries_.technical[1]->Loaded()
                             ? dictionaries_.technical[1]
                             : nullptr;
  if (interrupt_) sources.interrupt = interrupt_;
  DictionaryPickup pickup(*morphology_, sources);
  // Run can succeed and still leave a stop in the state, so both are tested.
  if (!pickup.Run(state_) || state_.stop != AnalysisStop::kAnalysed) return false;
  HitConnections connections(*morphology_, state_);
  connections.OrderHits();
  if (!connections.BuildNextLists()) return false;
  connections.ComputeReach();
  // Lookups end in this branch: they need no lattice and write no tree file.
  if (state_.mode != AnalysisMode::kSentence) {
    LookupResults results(*morphology_, state_, profile_);
    const int user = results.WriteSystemAndUserReadings();
    // These counts let the listing continue the numbering: with 3 readings written for a slot, its
    // first listed term becomes T4.
    int technical[2] = {0, 0};
    results.WriteTechnicalReadings(dictionaries_.technical, technical);
    if (state_.mode == AnalysisMode::kLookupWithListing) {
      if (dictionaries_.userWords) ListUserWords(*dictionaries_.userWords, profile_, state_.sentence, user);
      for (int slot = 0; slot < 2; ++slot) {
        TechnicalDictionary* t = dictionaries_.technical[slot];
        if (t && t->Loaded()) ListTechnicalTerms(*t, slot + 1, profile_, state_.sentence, technical[slot]);
      }
    }
    results.Finish();
    return true;
  }
  if (Interrupted()) return false;
  SegmentLattice lattice(*morphology_, state_, connections);
  if (!lattice.Build() || Interrupted()) return false;
  AlternativeGroups groups(*morphology_, state_, lattice);
  if (!groups.Build() || Interrupted()) return false;
  std::string error;
  TreeFileWriter writer(*morphology_, state_, lattice, defaults_);
  // The whole text is built in memory first, so a tree that fails here never touches the file.
  if (!writer.Write(&treeText_, &error)) {
    // A tree the transfer engine could not read is never handed over as written.
    state_.StopForLimit(error);
    return false;
  }
  // The run folder is the pair's own and the engine reads only after the answer, so the tree
  // is written in place; a failed write is answered as such and never read.
  const std::string path = TreePath();
  const bool written = !path.empty() && treeOutput_.Write(path, treeText_.View());
  if (!written) {
    // This status also keeps AnalyzeSentence from trying the fallback sentence.
    state_.stop = AnalysisStop::kNoTreeFile;
    state_.NoteLimit(path.empty() ? std::string("no run folder for the tree file")
                                  : "Can't open '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace classic
