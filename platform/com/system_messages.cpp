/*
 * Turns a result code into a fixed English text by binary search in a table built at compile time.
 * The lookup reads the code as unsigned 32 bits, finds the first entry not below it and takes that
 * entry's text only on an exact match, so an unlisted code gives an empty string. The search is
 * valid only while the table is in ascending order, which a static_assert enforces.
 */
#include "platform/com/system_messages.h"

#include <algorithm>
#include <iterator>

namespace platform::com {

namespace {

// The code is unsigned so that failure codes, whose top bit is set, sort after 0 and 1. As signed
// values they would be negative and come first.
struct Message {
  uint32_t code;
  const char* text;
};

// Sorted by code.
constexpr Message kMessages[] = {
    {0x00000000, "The operation completed successfully."},
    {0x00000001, "The operation completed, with a false answer."},
    {0x80004001, "Not implemented"},
    {0x80004002, "No such interface supported"},
    {0x80004003, "Invalid pointer"},
    {0x80004004, "Operation aborted"},
    {0x80004005, "Unspecified error"},
    {0x8000FFFF, "Catastrophic failure"},
    {0x80010104, "The method called does not exist on this interface."},
    {0x80010106, "Cannot change the thread's apartment mode after it is set."},
    {0x80010108, "The object invoked has disconnected from its clients."},
    {0x8001010E, "The application called an interface that was marshalled for a different thread."},
    {0x80020001, "Unknown interface."},
    {0x80020003, "Member not found."},
    {0x80020004, "Parameter not found."},
    {0x80020005, "Type mismatch."},
    {0x80020006, "Unknown name."},
    {0x80020007, "No named arguments."},
    {0x80020008, "Bad variable type."},
    {0x80020009, "Exception occurred."},
    {0x8002000A, "Out of present range."},
    {0x8002000B, "Invalid index."},
    {0x8002000D, "Memory is locked."},
    {0x8002000E, "Invalid number of parameters."},
    {0x8002000F, "Parameter not optional."},
    {0x80029C4A, "Error loading type library or library."},
    {0x80030001, "Unable to perform the requested operation."},
    {0x80030002, "The file could not be found."},
    {0x80030005, "Access denied."},
    {0x80030009, "Invalid pointer error."},
    {0x8003001D, "A disk error occurred during a write operation."},
    {0x8003001E, "A disk error occurred during a read operation."},
    {0x80030050, "The file already exists."},
    {0x80030057, "Invalid parameter error."},
    {0x80040110, "Class does not support aggregation (or class object is remote)"},
    {0x80040111, "ClassFactory cannot supply the requested class"},
    {0x80040150, "Could not read the key from the registry"},
    {0x80040151, "Could not write the key to the registry"},
    {0x80040154, "Class not registered"},
    {0x800401F0, "CoInitialize has not been called."},
    {0x800401F3, "Invalid class string"},
    {0x800401F8, "The server library could not be found"},
    {0x800401F9, "Error in the server library"},
    {0x800401FD, "The object is not connected to a server"},
    {0x80070005, "Access is denied."},
    {0x80070006, "The handle is invalid."},
    {0x8007000E, "Not enough storage is available to complete this operation."},
    {0x80070057, "The parameter is incorrect."},
    {0x800706BA, "The RPC server is unavailable."},
    {0x800706BE, "The remote procedure call failed."},
    {0x80080005, "Server execution failed"},
    {0x80080008, "The object server is stopping when the call is made."},
};

// An entry added out of order stops the build here; otherwise the binary search could miss listed
// codes at run time.
static_assert(std::is_sorted(std::begin(kMessages), std::end(kMessages),
                             [](const Message& a, const Message& b) { return a.code < b.code; }));

}  // namespace

// Success codes are looked up like failures: 0 and 1 are in the table and give a text, not an
// empty string.
std::string SystemMessageText(HRESULT hr) {
  const auto code = static_cast<uint32_t>(hr);
  const auto* found = std::lower_bound(std::begin(kMessages), std::end(kMessages), code,
                                       [](const Message& m, uint32_t c) { return m.code < c; });
  // For 0x80004006 the search stops at 0x8000FFFF, which differs, so the result is empty. Above
  // 0x80080008 it returns the end, which must be tested before found is read.
  if (found == std::end(kMessages) || found->code != code) return {};
  return found->text;
}

}  // namespace platform::com
