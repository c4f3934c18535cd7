// Code page 932 text (the programs' own) to and from QString, at the widget boundary.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform::ui {

QString FromCp932(std::string_view bytes);
std::string ToCp932(const QString& text);

}  // namespace platform::ui
