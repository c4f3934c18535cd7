// The J-to-E build's editor view: the J-to-E line tests, and the engine hooks of the run and of
// the word pairs answered by the frame that holds the view, the J-to-E client frame. Its
// translations are asynchronous: the frame's FinishTranslate hands their end to the view.
#pragma once

#include <string>
#include <vector>

#include "editor/base/build_line_tests.h"
#include "editor/base/tran_editor_view.h"

namespace tzclient {
class CTirunFrameWnd;
}

namespace editor {

class CJEEditorView : public BuildLineTests<CTranEditorView, Direction::kJToE> {
  Q_OBJECT

 public:
  explicit CJEEditorView(QWidget* parent = nullptr);
  ~CJEEditorView() override;

  int TranslateText(const std::string& text) override;
  void StopEngine() override;
  bool GetTranslationResult(std::string& source, std::string& target) override;
  bool GetSourceWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) override;
  bool GetTargetWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) override;
  int GetAlternatives(int offset, std::vector<std::string>& list) override;
  bool ChooseAlternative(const std::vector<std::string>& list, int index, std::string& word) override;
  bool CheckPairIntact(const std::string& source, const std::string& target) override;

  // An alternative as the engine lists it may carry a label in angle brackets ("<名>word"):
  // the word without it.
  virtual std::string StripWordLabel(const std::string& item) const;

 protected:
  // The client frame the view lives in (null when it is in none).
  tzclient::CTirunFrameWnd* Frame() const;

 private:
  // The last request could not reach the engine: there is nothing to interrupt.
  bool callFailed_ = false;
};

}  // namespace editor
