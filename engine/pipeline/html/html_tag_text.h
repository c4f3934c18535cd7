// The canonical text of every HTML kind: the bare tag in a fixed spelling, never with
// attributes. An HTML stage that creates a tag the document did not contain (the end tag of an
// element the page left open) stores this text for the new token.
#pragma once

#include <string>

namespace ej {

/// For kinds 72-254 except 243 and 244: sets `text` to the kind's text and returns true.
/// Otherwise as HTMLUnknownTagText.
bool HTMLTagText(int kind, std::string& text);
/// "<Unknown>", "</Unknown>" and "&Unknown;" for 69, 70 and 71 (true); false for any other kind,
/// leaving `text` as it was.
bool HTMLUnknownTagText(int kind, std::string& text);

}  // namespace ej
