// The failures that travel inside a proxy connection. Each connection's worker catches them at
// its top; none leaves a thread.
#pragma once

#include <stdexcept>
#include <string>

namespace webgate {

struct ProxyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A socket call failed; `code` is its errno.
struct SocketError : ProxyError {
  SocketError(const std::string& what, int code) : ProxyError(what), code(code) {}
  int code;
};

// A peer did not send or take bytes within its time limit.
struct TimedOut : ProxyError {
  using ProxyError::ProxyError;
};

// A message head longer than the proxy accepts.
struct HeadTooLarge : ProxyError {
  HeadTooLarge() : ProxyError("message head too large") {}
};

// A request the proxy answers with an error status of its own before fetching anything.
struct RequestRefused : ProxyError {
  RequestRefused(int status, const char* reason, std::string message)
      : ProxyError(reason), status(status), reason(reason), message(std::move(message)) {}
  int status;
  const char* reason;
  std::string message;
};

struct CreateEventException : ProxyError {
  CreateEventException() : ProxyError("cannot make an event") {}
};
struct SetEventException : ProxyError {
  SetEventException() : ProxyError("cannot set an event") {}
};
struct CannotSetSocketException : ProxyError {
  CannotSetSocketException() : ProxyError("cannot register a socket for notification") {}
};

}  // namespace webgate
