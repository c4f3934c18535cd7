// The translating view: runs a translation over the selected stretch one source sentence at a
// time, puts each result in the text as a source and translation pair, and then lets the user
// point at a word of a translated pair to see its counterpart and pick an alternative for it.
//
// The engine work goes through hooks that answer "nothing" here; each build's editor view fills
// them from its engine client. The frame drives the asynchronous steps: its end-of-translation
// notice calls OnTranslationDone, its idle processing calls ContinueRun.
#pragma once

#include <string>
#include <vector>

#include "editor/base/sent_editor_view.h"

namespace editor {

// Posted to the view when a run has ended (the view itself does nothing with it).
inline constexpr int ID_RUN_ENDED = 57644;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;

// The answers of TranslateText.
inline constexpr int kTranslateStarted = 1;  // asynchronous: its end is announced
inline constexpr int kTranslateDone = 0;     // nothing under way: the result is there at once
inline constexpr int kTranslateFailed = -1;  // the run stops
inline constexpr int kTranslateBusy = -2;    // send the sentence again later
inline constexpr int kTranslateAbort = -9;   // the run stops

class CTranEditorView : public CSentEditorView {
  Q_OBJECT

 public:
  // The run's states.
  enum RunState {
    kIdle = 0,      // no run
    kInStep = 1,    // an operation is at work
    kStarted = 2,   // started (or refused as busy): the next sentence is not yet asked for
    kAwaiting = 3,  // a translation was asked for; its result is awaited
    kInserted = 4,  // the last result is in the text; the next sentence is not yet asked for
  };

  explicit CTranEditorView(QWidget* parent = nullptr);
  ~CTranEditorView() override;

  // ---- the run ----
  virtual bool IsIdle() const { return runState_ == kIdle; }
  // From the frame's idle processing: asks for the next sentence when one is due; whether a run
  // is active.
  virtual bool ContinueRun();
  // Over the selection; false when a run is active.
  virtual bool StartRun();
  virtual void TranslateNext();
  // From the frame when an asynchronous translation has ended.
  virtual void OnTranslationDone();
  virtual void EndRun();
  // Stops the engine and ends the run; false when there is none.
  virtual bool AbortRun();

  // ---- word pairs ----
  // The word pair at pos inside the pair (source, target): the two words as ranges of the
  // text (also kept as the current word pair).
  virtual bool FindWordPairAt(int pos, const CTextRange& sourcePair, const CTextRange& targetPair,
                              CTextRange& sourceWord, CTextRange& targetWord);
  // Colours the word pair under the selection's start. True also when it is in no pair.
  virtual bool ShowWordPair();

  // ---- the engine hooks of the builds ----
  virtual int TranslateText(const std::string& /*text*/) { return kTranslateDone; }
  virtual void StopEngine() {}
  virtual bool GetTranslationResult(std::string& /*source*/, std::string& /*target*/) { return false; }
  // From an offset into the last source (target) text: the word there and its counterpart, as
  // offsets [start, end) into the last source and target texts.
  struct WordSpan {
    std::string text;
    int start = 0, end = 0;
  };
  virtual bool GetSourceWordPair(int /*offset*/, WordSpan& /*sourceWord*/, WordSpan& /*targetWord*/) {
    return false;
  }
  virtual bool GetTargetWordPair(int /*offset*/, WordSpan& /*sourceWord*/, WordSpan& /*targetWord*/) {
    return false;
  }
  // The alternatives of the target word at a target offset; their count, -1 when none can be had.
  virtual int GetAlternatives(int /*offset*/, std::vector<std::string>& /*list*/) { return -1; }
  virtual bool ChooseAlternative(const std::vector<std::string>& /*list*/, int /*index*/,
                                 std::string& /*word*/) {
    return false;
  }
  // Whether the engine still knows the pair (source, target) as its last translation.
  virtual bool CheckPairIntact(const std::string& /*source*/, const std::string& /*target*/) { return false; }

  virtual bool ShowWordPairLocked();
  // Writes alternative `index` of the current target word in its place.
  virtual bool ReplaceWithAlternative(int index);

  // ---- edit commands wait for the run ----
  bool CanEditUndo() const override { return IsIdle() && CSentEditorView::CanEditUndo(); }
  bool CanEditSelectAll() const override { return IsIdle() && CSentEditorView::CanEditSelectAll(); }
  bool CanEditCut() const override { return IsIdle() && CSentEditorView::CanEditCut(); }
  bool CanEditCopy() const override { return IsIdle() && CSentEditorView::CanEditCopy(); }
  bool CanEditPaste() const override { return IsIdle() && CSentEditorView::CanEditPaste(); }
  bool CanEditFind() const override { return IsIdle() && CSentEditorView::CanEditFind(); }
  bool CanEditRepeat() const override { return IsIdle() && CSentEditorView::CanEditRepeat(); }
  bool CanEditReplace() const override { return IsIdle() && CSentEditorView::CanEditReplace(); }

  int RunState() const { return runState_; }
  bool Translated() const { return translated_; }
  const std::string& LastSource() const { return source_; }
  const std::string& LastTarget() const { return target_; }
  const std::string& Pending() const { return pending_; }
  const CTextRange& SourceWordRange() const { return rangeSourceWord_; }
  const CTextRange& TargetWordRange() const { return rangeTargetWord_; }
  std::vector<std::string>& Alternatives() { return alternatives_; }
  const std::string& SourceWordText() const { return sourceWordText_; }
  const std::string& TargetWordText() const { return targetWordText_; }

 protected:
  void OnTextChanged() override;

  int runState_ = kIdle;
  bool translated_ = false;
  std::string source_;
  std::string target_;
  CTextRange rangeSourceWord_;
  CTextRange rangeTargetWord_;
  std::vector<std::string> alternatives_;
  std::string sourceWordText_;
  std::string targetWordText_;
  bool replacing_ = false;
  std::string pending_;

 private:
  void WireRunCommands();
};

}  // namespace editor
