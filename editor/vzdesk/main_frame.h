// The E-to-J editor's main window: the shared main window over the E-to-J engine frame and
// main view, with the E-to-J menus, tool bar and the word registration through the user
// dictionary editor.
#pragma once

#include "editor/base/desk_frame.h"
#include "editor/ej/da_zada_view.h"
#include "editor/ej/ej_frame.h"

namespace editor {

inline constexpr int ID_SETTINGS_EJ = 32802;
inline constexpr int ID_BROWSER_VTLEXVIEW_EJ = 32811;
inline constexpr int ID_BROWSER_SCRIVEL_EJ = 32812;
inline constexpr int ID_AMBIGUITY_EJ = 32804;
inline constexpr int ID_SPEAK_EJ = 32842;

class CMainFrame : public CDeskFrame<CEJFrame, CDAZadaView> {
 public:
  explicit CMainFrame(const CompanionProbe& companions, QWidget* parent = nullptr);
  ~CMainFrame() override;

  static const DeskBuild& Build();

  // Starts the user dictionary editor with the word; false when it is not there.
  bool RegisterWord(const std::string& word) override;

 protected:
  std::vector<platform::ui::MenuItem> MenuLayout() const override;
  std::vector<platform::ui::ToolButton> ToolButtons() const override;
  const shell::ToolBarLabel* ToolBarLabels() const override;
  void BuildOwnMenus() override;
  void WireOwnCommands() override;
};

}  // namespace editor
