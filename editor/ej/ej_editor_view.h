// The E-to-J build's editor view: the E-to-J line tests, and the engine hooks of the run and of
// the word pairs answered by the frame that holds the view, the E-to-J client frame.
#pragma once

#include <string>
#include <vector>

#include "editor/base/build_line_tests.h"
#include "editor/base/tran_editor_view.h"

namespace vzclient {
class CVelzaFrame;
}

namespace editor {

class CEJEditorView : public BuildLineTests<CTranEditorView, Direction::kEToJ> {
  Q_OBJECT

 public:
  explicit CEJEditorView(QWidget* parent = nullptr);
  ~CEJEditorView() override;

  int TranslateText(const std::string& text) override;
  void StopEngine() override;
  bool GetTranslationResult(std::string& source, std::string& target) override;
  bool GetSourceWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) override;
  bool GetTargetWordPair(int offset, WordSpan& sourceWord, WordSpan& targetWord) override;
  int GetAlternatives(int offset, std::vector<std::string>& list) override;
  bool ChooseAlternative(const std::vector<std::string>& list, int index, std::string& word) override;
  bool CheckPairIntact(const std::string&, const std::string&) override { return true; }

 protected:
  // The client frame the view lives in (null when it is in none).
  vzclient::CVelzaFrame* Frame() const;
};

}  // namespace editor
