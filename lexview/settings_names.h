// Where the browser keeps its settings in its profile (HKCU\Software\Quorel\vtlexview).
#pragma once

namespace lexview {

inline constexpr char kProgram[] = "vtlexview";
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kEtoJOptionSection[] = "EtoJOption";

}  // namespace lexview
