// The pages the proxy writes itself: the tool-bar page of a "tscmd|" window, the page that
// reports a missing translation engine, and the error replies that stand in for a reply the
// proxy could not get. Pages are Shift-JIS byte strings.
//
// Text taken from a request is escaped wherever it goes into a page, so a crafted URL cannot
// add markup or script to it.
#pragma once

#include <string>
#include <string_view>

namespace webgate {

// url: the request's host without prefix, with ":" and the port when not 80, and the path;
// prefix: the request host's prefix up to and including its last '|'. A leading "tscmd|" of the
// prefix is dropped; what remains is the mode the window shows now.
std::string BuildToolBarPage(std::string_view url, std::string_view prefix);
std::string BuildEngineMissingPage(std::string_view url, std::string_view prefix);

// A URL made safe inside a JavaScript string inside an HTML attribute: quotes, back-slashes,
// angle brackets, blanks, control bytes and bytes from 0x80 are percent-escaped and '&' is
// written as "&amp;"; the letters, digits and the other characters of a URL stay as they are.
std::string EscapeURLForScriptAttribute(std::string_view url);
// Text made safe in HTML content or a quoted attribute (& < > " ').
std::string EscapeHTML(std::string_view text);

// A whole reply with the status, a text/html body with the title "<status> <reason>", the
// reason as heading and `message` (already HTML) as its one paragraph, a Content-Length, and
// nothing else.
std::string BuildErrorReply(int status, std::string_view reason, std::string_view message);

}  // namespace webgate
