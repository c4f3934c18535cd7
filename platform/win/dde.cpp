/*
 * Carries short texts between processes by window messages whose lParam names global atoms.
 * AddTextAtom turns a text into atoms, GiveTextAtom hands them to the receiver before a message is
 * posted, and ReadTextAtom gets the text back and can release them. A client finds server windows
 * through FindServers, sends each an initiate with atoms it keeps, and then exchanges posted
 * requests and answers matched by number. A window's user data leads its procedure to the Client
 * or Server object and is cleared before the window is destroyed, so late messages find no object
 * but still have their atoms released.
 */
#include "platform/win/dde.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "platform/win/global_atoms.h"
#include "platform/win/session_directory.h"

namespace platform::win::dde {
namespace {

constexpr char kClientClass[] = "QuorelDdeClient";
constexpr char kServerClass[] = "QuorelDdeServer";
// One byte less than an atom's name may hold, since each stored text or piece starts with a tag
// byte, '=' or '-'.
constexpr size_t kPiece = kGlobalAtomNameLimit - 1;
constexpr size_t kMaxServiceName = 255;

// A request or answer: format or status in the low word, the text's atom in the next, and the
// client's request number in the high half, so a late answer is never taken for a newer one.
LPARAM Pack(uint32_t low, ATOM atom, uint32_t request) {
  // Pack(1, 0xC005, 3) gives 0x00000003C0050001. The layout needs a 64-bit LPARAM.
  return static_cast<LPARAM>((static_cast<uint64_t>(request) << 32) | (static_cast<uint64_t>(atom) << 16) |
                             (low & 0xFFFFu));
}
uint32_t LowOf(LPARAM l) { return static_cast<uint32_t>(static_cast<uint64_t>(l) & 0xFFFFu); }
ATOM AtomOf(LPARAM l) { return static_cast<ATOM>((static_cast<uint64_t>(l) >> 16) & 0xFFFFu); }
uint32_t RequestOf(LPARAM l) { return static_cast<uint32_t>(static_cast<uint64_t>(l) >> 32); }

bool SameService(std::string_view a, std::string_view b) {
  // The four-iterator form of std::equal also compares lengths, so a prefix does not match. Only A
  // to Z are folded; other bytes must be identical.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

bool ServiceDirectory(std::string* dir) {
  std::string error;
  return ipc::SessionSubdirectory("dde", dir, &error);
}

std::optional<std::string> ReadEntry(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO, and O_NOFOLLOW refuses a symbolic link. The
  // checks below then apply to the file actually opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<size_t>(st.st_size) <= kMaxServiceName) {
    text.resize(static_cast<size_t>(st.st_size));
    // A short read counts as no entry, so a partial name is never compared.
    if (::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) text.clear();
  }
  ::close(fd);
  if (text.empty()) return std::nullopt;
  return text;
}

void RegisterClassesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterClass(kClientClass, &Client::WindowProc);
    RegisterClass(kServerClass, &Server::WindowProc);
  });
}

void DeleteTextAtoms(const std::vector<ATOM>& atoms) {
  for (ATOM a : atoms) GlobalDeleteAtom(a);
}

}  // namespace

std::optional<std::vector<ATOM>> ParsePieceList(std::string_view name) {
  // A lone "*" names no pieces and is refused. So is a trailing comma, which leaves an empty
  // number for the last round of the loop.
  if (name.size() < 2 || name[0] != '*') return std::nullopt;
  std::vector<ATOM> atoms;
  std::string_view rest = name.substr(1);
  while (true) {
    size_t comma = rest.find(',');
    std::string_view number = rest.substr(0, comma);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars has to consume the whole field, so blanks, signs and trailing characters make the
    // list invalid, as does a value outside the global atom range.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
        value < kFirstGlobalAtom || value > 0xFFFF)
      return std::nullopt;
    atoms.push_back(static_cast<ATOM>(value));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // The most pieces AddTextAtom can produce: with 254 bytes each, 8192 bytes need 33. Longer lists
  // are refused before a piece is looked up.
  if (atoms.size() > (kMaxText + kPiece - 1) / kPiece) return std::nullopt;
  return atoms;
}

ATOM AddTextAtom(std::string_view text) {
  if (text.size() > kMaxText) return 0;
  // The tag makes even an empty text a non-empty name, "=", which ReadTextAtom can tell from a
  // missing atom.
  if (text.size() <= kPiece) return GlobalAddAtom("=" + std::string(text));
  std::vector<ATOM> pieces;
  std::string list = "*";
  // A text of 300 bytes becomes pieces of 254 and 46 bytes and a list such as "*50001,50002". The
  // largest list, 33 numbers of five digits, takes 1 + 165 + 32 = 198 bytes and so fits in one
  // atom's name.
  for (size_t at = 0; at < text.size(); at += kPiece) {
    ATOM piece = GlobalAddAtom("-" + std::string(text.substr(at, kPiece)));
    if (!piece) {
      DeleteTextAtoms(pieces);
      return 0;
    }
    pieces.push_back(piece);
    if (list.size() > 1) list += ',';
    list += std::to_string(piece);
  }
  ATOM head = GlobalAddAtom(list);
  // Without the list atom nothing would name the pieces any more, so they are deleted here.
  if (!head) DeleteTextAtoms(pieces);
  return head;
}

// Tells the two stored forms apart by the first byte. An atom that has neither form is left alone
// even when release is set, since it may belong to some other use.
std::optional<std::string> ReadTextAtom(ATOM atom, bool release) {
  std::string name = GlobalAtomName(atom);
  if (name.empty()) return std::nullopt;
  std::optional<std::string> text;
  if (name[0] == '=') {
    text = name.substr(1);
  } else if (auto pieces = ParsePieceList(name)) {
    std::string joined;
    bool whole = true;
    // A bad piece spoils the text but does not stop the loop, so the remaining pieces are still
    // released.
    for (ATOM piece : *pieces) {
      std::string part = GlobalAtomName(piece);
      if (part.empty() || part[0] != '-') {
        whole = false;
        continue;  // not one of ours: left alone
      }
      joined.append(part, 1);
      if (release) GlobalDeleteAtom(piece);
    }
    if (whole && joined.size() <= kMaxText) text = std::move(joined);
  } else {
    return std::nullopt;  // an atom of some other use: not ours to delete
  }
  // Also reached when a piece was bad or the joined text too long: the list atom is released
  // although the result is nullopt.
  if (release) GlobalDeleteAtom(atom);
  return text;
}

bool GiveTextAtom(ATOM atom, HWND window) {
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(window, &pid)) return false;
  // Within one process the share is already in the right place.
  if (pid == static_cast<DWORD>(::getpid())) return true;
  const ipc::ProcessKey to = ipc::KeyOfPid(pid);
  if (to.pid == 0) return false;
  std::string name = GlobalAtomName(atom);
  // A text held in one atom starts with '=', fails to parse as a list and goes straight to the
  // final give. For a list, the pieces go first.
  if (auto pieces = ParsePieceList(name))
    for (ATOM piece : *pieces)
      if (!GlobalGiveAtom(piece, to)) return false;
  return GlobalGiveAtom(atom, to);
}

std::vector<HWND> FindServers(std::string_view service) {
  std::string dir;
  if (service.empty() || !ServiceDirectory(&dir)) return {};
  struct Found {
    std::filesystem::file_time_type time;
    HWND window;
  };
  std::vector<Found> found;
  std::error_code ec;
  // When the directory cannot be opened, ec is set and the loop has nothing to visit.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    uint32_t handle = 0;
    // An entry's file name is its server's window handle in decimal. The whole name has to parse,
    // which passes over a server's temporary "1234.new".
    auto [end, err] = std::from_chars(file.data(), file.data() + file.size(), handle);
    if (err != std::errc() || end != file.data() + file.size() || handle == 0) continue;
    const HWND window = static_cast<HWND>(handle);
    // Tested before the service name is compared, so a search for one service also clears dead
    // entries of others.
    if (!IsWindow(window)) {
      // A server that ended without withdrawing its entry.
      std::filesystem::remove(entry.path(), ec);
      continue;
    }
    std::optional<std::string> name = ReadEntry(entry.path().string());
    if (!name || !SameService(*name, service)) continue;
    found.push_back({entry.last_write_time(ec), window});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
  std::vector<HWND> windows;
  for (const Found& f : found) windows.push_back(f.window);
  return windows;
}

// Client

Client::Client() {
  RegisterClassesOnce();
  window_ = MakeWindow();
}

Client::~Client() {
  for (const auto& [id, open] : open_) {
    // The server files the topic under the client window's handle, so that handle is what the
    // terminate message carries.
    PostMessage(open.server, WM_DDE_TERMINATE, toLong(open.window), 0);
    DropWindow(open.window);
  }
  if (window_ != HWND_NULL) DropWindow(window_);
}

HWND Client::MakeWindow() {
  HWND window = CreateWindowEx(kClientClass, "DDE client");
  // The window holds a bare pointer to this object, so the object has to stay at its address and
  // clear the pointer before it goes.
  if (window != HWND_NULL) SetWindowUserData(window, reinterpret_cast<LPARAM>(this));
  return window;
}

void Client::DropWindow(HWND window) {
  // Cleared first, so that a message handled from here on cannot reach the client object.
  SetWindowUserData(window, 0);
  // Answers still on their way are lost with the window; their atoms go with this process's share.
  MSG m;
  // The filter covers just the two answer messages, 0x03E4 and 0x03E5. Only the data message
  // carries atoms to release.
  while (PeekMessage(&m, window, WM_DDE_ACK, WM_DDE_DATA, PM_REMOVE))
    if (m.message == WM_DDE_DATA) ReadTextAtom(AtomOf(m.lParam), true);
  DestroyWindow(window);
}

Client::Conversation Client::Connect(std::string_view service, std::string_view topic) {
  // Within kPiece bytes each name fits in a single atom, so one GlobalDeleteAtom below frees it.
  if (!Ready() || topic.size() > kPiece || service.size() > kPiece) return 0;
  for (HWND server : FindServers(service)) {
    HWND window = MakeWindow();
    if (window == HWND_NULL) return 0;
    ATOM aService = AddTextAtom(service);
    ATOM aTopic = AddTextAtom(topic);
    LRESULT accepted = 0;
    if (aService && aTopic)
      accepted = SendMessage(
          server, WM_DDE_INITIATE, toLong(window),
          static_cast<LPARAM>(static_cast<uint32_t>(aService) | (static_cast<uint32_t>(aTopic) << 16)));
    // SendMessage returns only after the server has handled the message, and the server reads
    // these atoms without releasing them, so they are still this client's to delete.
    if (aService) GlobalDeleteAtom(aService);
    if (aTopic) GlobalDeleteAtom(aTopic);
    if (accepted == 1) {
      Conversation id = next_++;
      open_[id] = {server, window};
      return id;
    }
    // This server refused or could not be asked; the next one gets a fresh window.
    DropWindow(window);
  }
  return 0;
}

// Posts the item and then waits on the conversation's own window until the matching answer, a
// refusal, the server's end or the deadline. An unknown conversation fails at once.
std::optional<std::string> Client::Request(Conversation conversation, std::string_view item, UINT format,
                                           DWORD timeoutMs) {
  auto it = open_.find(conversation);
  if (it == open_.end()) return std::nullopt;
  const HWND server = it->second.server;
  const HWND window = it->second.window;
  ATOM atom = AddTextAtom(item);
  if (!atom) return std::nullopt;
  const uint32_t request = nextRequest_++;
  if (!GiveTextAtom(atom, server) ||
      !PostMessage(server, WM_DDE_REQUEST, toLong(window), Pack(format, atom, request))) {
    // The request never reached the server, so its atoms are released here.
    ReadTextAtom(atom, true);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    MSG m;
    while (PeekMessage(&m, window, WM_DDE_ACK, WM_DDE_DATA, PM_REMOVE)) {
      // Both number and sender have to match. An answer to an earlier request that timed out is
      // still read, which releases its atoms, and then ignored.
      const bool ours = RequestOf(m.lParam) == request && static_cast<HWND>(m.wParam) == server;
      if (m.message == WM_DDE_DATA) {
        std::optional<std::string> text = ReadTextAtom(AtomOf(m.lParam), true);
        if (ours) return LowOf(m.lParam) == format ? text : std::nullopt;
      } else if (ours) {
        return std::nullopt;  // refused
      }
    }
    // Checked after the queue is drained, so an answer posted just before the server went away
    // still counts. For the same reason a timeout of 0 looks at the queue once.
    if (!IsWindow(server)) return std::nullopt;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return std::nullopt;
    // Waits in slices of at most 100 ms so that a vanished server is noticed: a timeout of 250 is
    // waited out as about 100, 100 and 50.
    MsgWaitForFiltered(0, nullptr, static_cast<DWORD>(std::min<long long>(left, 100)), window, WM_DDE_ACK,
                       WM_DDE_DATA);
  }
}

void Client::Disconnect(Conversation conversation) {
  auto it = open_.find(conversation);
  if (it == open_.end()) return;
  // Posted while the window still exists, since its handle tells the server which conversation to
  // forget.
  PostMessage(it->second.server, WM_DDE_TERMINATE, toLong(it->second.window), 0);
  DropWindow(it->second.window);
  open_.erase(it);
}

LRESULT Client::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null once DropWindow has cleared the user data; only the terminate case needs the object.
  auto* self = reinterpret_cast<Client*>(GetWindowUserData(hwnd));
  switch (msg) {
    case WM_DDE_DATA:
      ReadTextAtom(AtomOf(lParam), true);  // an answer that came too late
      return 0;
    case WM_DDE_ACK:
      return 0;
    case WM_DDE_TERMINATE:
      // The server has ended the conversation: requests in it fail from now on.
      if (self)
        std::erase_if(self->open_, [&](const auto& entry) {
          // The sender has to be this conversation's server; a terminate from another window
          // changes nothing.
          return entry.second.window == hwnd &&
                 entry.second.server == static_cast<HWND>(static_cast<uint32_t>(wParam));
        });
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Server

Server::Server(std::string service, AcceptTopic accept, Answer answer)
    : service_(std::move(service)), accept_(std::move(accept)), answer_(std::move(answer)) {
  // Connect refuses names longer than kPiece, so such a service could not be reached. Each early
  // return leaves entry_ empty, and Registered() then reports false.
  if (service_.empty() || service_.size() > kPiece) return;
  RegisterClassesOnce();
  window_ = CreateWindowEx(kServerClass, service_);
  if (window_ == HWND_NULL) return;
  // Set before the entry is published, so a client that finds the file reaches a window ready to
  // answer.
  SetWindowUserData(window_, reinterpret_cast<LPARAM>(this));
  std::string dir;
  if (!ServiceDirectory(&dir)) return;
  const std::string path = dir + "/" + std::to_string(toLong(window_));
  const std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = ::write(fd, service_.data(), service_.size()) == static_cast<ssize_t>(service_.size());
  ::close(fd);
  // The rename puts the complete name in place in one step, so a client does not read a
  // half-written entry.
  if (written && ::rename(temp.c_str(), path.c_str()) == 0)
    entry_ = path;
  else
    ::unlink(temp.c_str());
}

Server::~Server() {
  // Withdrawn first, so that new clients stop finding the service while the open conversations are
  // ended.
  if (!entry_.empty()) ::unlink(entry_.c_str());
  if (window_ == HWND_NULL) return;
  for (const auto& [client, topic] : topics_)
    PostMessage(static_cast<HWND>(client), WM_DDE_TERMINATE, toLong(window_), 0);
  SetWindowUserData(window_, 0);
  MSG m;
  // Requests still queued hold atoms given to this process, so they are read once more to release
  // them.
  while (PeekMessage(&m, window_, WM_DDE_REQUEST, WM_DDE_REQUEST, PM_REMOVE))
    ReadTextAtom(AtomOf(m.lParam), true);
  DestroyWindow(window_);
}

LRESULT Server::OnInitiate(HWND client, LPARAM lParam) {
  const auto word = static_cast<uint32_t>(static_cast<uint64_t>(lParam));
  // Not released: the client deletes both atoms itself once its send returns.
  std::optional<std::string> service = ReadTextAtom(static_cast<ATOM>(word & 0xFFFF), false);
  std::optional<std::string> topic = ReadTextAtom(static_cast<ATOM>(word >> 16), false);
  if (!service || !topic || !SameService(*service, service_) || !IsWindow(client)) return 0;
  if (!accept_ || !accept_(*topic)) return 0;
  // A second initiate from the same client window replaces its topic.
  topics_[toLong(client)] = *topic;
  return 1;
}

void Server::OnRequest(HWND client, LPARAM lParam) {
  // Released before the conversation is looked up, so a request from an unknown window does not
  // leave its atoms behind.
  std::optional<std::string> item = ReadTextAtom(AtomOf(lParam), true);
  const uint32_t request = RequestOf(lParam);
  const UINT format = LowOf(lParam);
  auto it = topics_.find(toLong(client));
  if (it == topics_.end()) return;  // no conversation of ours
  std::optional<std::string> text;
  if (item && answer_) text = answer_(it->second, *item, format);
  if (text) {
    ATOM atom = AddTextAtom(*text);
    // Once the post succeeds the atoms are the client's. If any step fails they are released here
    // and the request is refused below.
    if (atom && GiveTextAtom(atom, client) &&
        PostMessage(client, WM_DDE_DATA, toLong(window_), Pack(format, atom, request)))
      return;
    if (atom) ReadTextAtom(atom, true);
  }
  // Covers a refused item, an unreadable one and an answer over kMaxText, for which AddTextAtom
  // returns 0. The request number lets the client stop waiting at once.
  PostMessage(client, WM_DDE_ACK, toLong(window_), Pack(0, 0, request));
}

LRESULT Server::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Server*>(GetWindowUserData(hwnd));
  switch (msg) {
    case WM_DDE_INITIATE:
      // Without a server object the result is 0, which Connect takes as a refusal.
      return self ? self->OnInitiate(static_cast<HWND>(static_cast<uint32_t>(wParam)), lParam) : 0;
    case WM_DDE_REQUEST:
      if (self)
        self->OnRequest(static_cast<HWND>(static_cast<uint32_t>(wParam)), lParam);
      else
        ReadTextAtom(AtomOf(lParam), true);
      return 0;
    case WM_DDE_TERMINATE:
      // The key is the client window's handle, the same value OnInitiate stored the topic under.
      if (self) self->topics_.erase(static_cast<uint32_t>(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::win::dde
