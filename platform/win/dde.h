// Dynamic data exchange between programs of the user: a server names a service and answers
// requests for items under the topics it accepts; a client opens a conversation with the
// service for one topic and requests items. Everything travels as window messages with the
// texts in global atoms, so a conversation works between any two processes of the user.
//
//   client                         server
//   WM_DDE_INITIATE (sent)   ->    accepts the topic or not (the answer of the send)
//   WM_DDE_REQUEST (posted)  ->
//                            <-    WM_DDE_DATA with the item's text, or WM_DDE_ACK refusing it
//   WM_DDE_TERMINATE         ->    forgets the conversation
//
// A server registers its service in the session folder ("dde", one file per server window
// naming its service), where clients look it up; service names compare without regard to
// ASCII case, topics and items byte for byte.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"

namespace platform::win::dde {

inline constexpr UINT WM_DDE_INITIATE = 0x03E0;
inline constexpr UINT WM_DDE_TERMINATE = 0x03E1;
inline constexpr UINT WM_DDE_ACK = 0x03E4;
inline constexpr UINT WM_DDE_DATA = 0x03E5;
inline constexpr UINT WM_DDE_REQUEST = 0x03E6;

// Plain text, the only format this layer's peers exchange.
inline constexpr UINT kTextFormat = 1;

// The longest text (item or data) one message carries.
inline constexpr size_t kMaxText = 8 * 1024;

// Texts in atoms: a text of up to 254 bytes in one atom, a longer one in pieces named by a list
// atom. Exposed for the receiving side's tests and fuzzing: every atom a message names comes
// from another process and is read with these.
//
// The atom holding `text` (given to nobody yet); 0 when the text is too long or the atom table
// is full, with nothing left behind.
ATOM AddTextAtom(std::string_view text);
// The text of an atom made by AddTextAtom; nullopt for an atom that is missing or malformed.
// With `release` every atom it names is deleted (the receiver's share).
std::optional<std::string> ReadTextAtom(ATOM atom, bool release);
// Moves this process's share of the text's atoms to the owner of `window`: a posted text then
// lives as long as its receiver needs it.
bool GiveTextAtom(ATOM atom, HWND window);
// The piece atoms a list atom's name holds ("*" and decimal numbers separated by ","), or
// nullopt when it is no such list.
std::optional<std::vector<ATOM>> ParsePieceList(std::string_view name);

class Client {
 public:
  using Conversation = uint32_t;  // 0: none

  // Ready() is false when the client cannot make windows (no conversation is then possible).
  Client();
  // Ends every conversation still open.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Ready() const { return window_ != HWND_NULL; }

  // A conversation with the first server of `service` that accepts `topic`; 0 when none does.
  Conversation Connect(std::string_view service, std::string_view topic);
  // The server's text for `item`: nullopt when it refuses, does not answer within the time, or
  // goes away. Meanwhile only the conversation's answers are taken from the queue.
  std::optional<std::string> Request(Conversation conversation, std::string_view item, UINT format,
                                     DWORD timeoutMs);
  void Disconnect(Conversation conversation);

  // For the window procedure.
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // Each conversation has a window of its own, as the server tells conversations apart by
  // their client window.
  struct Open {
    HWND server;
    HWND window;
  };
  HWND MakeWindow();
  void DropWindow(HWND window);
  HWND window_ = HWND_NULL;
  Conversation next_ = 1;
  uint32_t nextRequest_ = 1;
  std::map<Conversation, Open> open_;
};

class Server {
 public:
  // Whether a client may talk about `topic`.
  using AcceptTopic = std::function<bool(std::string_view topic)>;
  // The text for `item` under `topic`, nullopt to refuse it.
  using Answer =
      std::function<std::optional<std::string>(std::string_view topic, std::string_view item, UINT format)>;

  Server(std::string service, AcceptTopic accept, Answer answer);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Whether the service is registered and its window serves it.
  bool Registered() const { return !entry_.empty(); }
  HWND Window() const { return window_; }

  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnInitiate(HWND client, LPARAM lParam);
  void OnRequest(HWND client, LPARAM lParam);

  std::string service_;
  AcceptTopic accept_;
  Answer answer_;
  HWND window_ = HWND_NULL;
  std::string entry_;                       // the registration file
  std::map<uint32_t, std::string> topics_;  // client window -> topic
};

// The servers that have registered `service` (live windows only, oldest registration first).
std::vector<HWND> FindServers(std::string_view service);

}  // namespace platform::win::dde
