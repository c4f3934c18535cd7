// The J-to-E editor's main window: the shared main window over the J-to-E engine frame and main
// view, with the J-to-E menus and tool bar, the dictionary editors of the engine frame, the
// check translation of the selection through the E-to-J pop-up translator, the English
// composition help, and the bilingual phrase collection whose items insert a pair.
#pragma once

#include <vector>

#include "editor/base/desk_frame.h"
#include "editor/base/phrase_collection.h"
#include "editor/je/je_frame.h"
#include "editor/je/re_veva_view.h"

namespace editor::tzdesk {

inline constexpr int ID_SETTINGS_JE = 32799;
inline constexpr int ID_PHRASE_DICTIONARY_JE = 32800;
inline constexpr int ID_BROWSER_VTLEXVIEW_JE = 32803;
inline constexpr int ID_BROWSER_SCRIVEL_JE = 32804;
inline constexpr int ID_AMBIGUITY_JE = 32784;
inline constexpr int ID_SPEAK_JE = 33072;
inline constexpr int ID_COMPOSITION_HELP = 33079;
// The title of the phrase collection, which is also the name of its file beside the program.
inline constexpr char kPhraseCollectionTitle[] = "対訳フレーズ集";

class CMainFrame : public CDeskFrame<CJEFrame, CREVevaView> {
 public:
  explicit CMainFrame(const CompanionProbe& companions, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Starts the E-to-J pop-up translator with the text (shown without one); false when it is not
  // there.
  virtual bool CheckTranslation(int command, const std::string& text);

  // The phrase collection (read when the menus are built) and the file it is read from.
  const std::vector<PhraseRecord>& Phrases() const { return phrases_; }
  static std::string PhraseCollectionPath();
  void SetPhraseCollectionPath(std::string path) { phrasePath_ = std::move(path); }

 protected:
  std::vector<platform::ui::MenuItem> MenuLayout() const override;
  std::vector<platform::ui::ToolButton> ToolButtons() const override;
  const shell::ToolBarLabel* ToolBarLabels() const override;
  void AdjustToolBar(shell::ToolBarAdjustment& adjustment) override;
  void BuildOwnMenus() override;
  void WireOwnCommands() override;

 private:
  // Inserts phrase record n into the view as a labelled pair at the caret.
  void OnPhrase(int command);

  std::vector<PhraseRecord> phrases_;
  std::string phrasePath_;
};

}  // namespace editor::tzdesk
