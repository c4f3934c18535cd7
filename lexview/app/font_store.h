// The fonts of the list and the detail pane, kept in the profile under a name ("ListFont",
// "ViewFont") as Qt's font description, and chosen in the font dialog.
#pragma once

#include <QFont>
#include <string>

namespace platform::ui {
class Profile;
}
class QWidget;

namespace lexview {

// The stored font, or `fallback` when none (or a damaged one) is stored.
QFont LoadFont(const platform::ui::Profile& profile, const std::string& name, const QFont& fallback);
bool StoreFont(platform::ui::Profile& profile, const std::string& name, const QFont& font);
// The font dialog over `font`; true when the user confirmed a choice.
bool ChooseFont(QWidget* owner, QFont& font);

}  // namespace lexview
