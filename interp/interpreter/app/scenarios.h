#pragma once

namespace platform::ui {
class Application;
}

namespace interp {

/// The scenarios of scripts/screenshot: "small", "standard", "large" (the dialog in that size
/// after a short conversation), "phrases" (the QuickReply menu open), "about".
void AddScenarios(platform::ui::Application& app);

}  // namespace interp
