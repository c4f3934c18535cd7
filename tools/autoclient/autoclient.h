// The command-line automation client: creates an object by ProgID (or "{CLSID}") and calls one
// of its members through IDispatch, as a script host would.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tools::autoclient {

// Arguments: [-get | -put] <ProgID> <member> [argument...]. An argument that is a decimal
// integer is passed as VT_I4, "@out" as a by-reference slot whose value is printed after the
// call, "s:<text>" as the text itself, "file:<path>" as the text of that file, "stdin:" as the
// text read from standard input; anything else as text. Texts are UTF-8.
//
// The object is made wherever the registry says: in this process, or in a server process COM
// starts (LocalServer32).
//
// "-script <ProgID>" makes one object and calls it once for each line read from `in`: "[-get |
// -put] <member> [argument...]", words separated by blanks, a word in double quotes keeping its
// blanks ("s:" may stand before the quote); empty lines and lines starting with "#" are passed
// over. The first failing call ends the script with its code.
//
// Prints the result (if any), then each "@out" value, one a line. Returns 0 on success, 1 for
// bad arguments or an argument file that cannot be read, 2 when the object cannot be made (with
// the error information, if any), 3 when the call fails (its exception text is printed).
int run(const std::vector<std::string>& args, std::ostream& out, std::istream& in);
int run(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tools::autoclient
