// Windows and message queues: each thread has a queue of posted and sent messages and timers;
// windows belong to the thread that made them and receive messages through their procedure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/handles.h"

namespace platform::win {

using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = uint16_t;

// A window handle: a 32-bit number, never 0, with bit 31 clear so that it survives being passed
// as a signed long; a destroyed window's number is not given to the next window of its slot.
enum class HWND : uint32_t {};
inline constexpr HWND HWND_NULL{};
inline uint32_t toLong(HWND h) { return static_cast<uint32_t>(h); }

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
};

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
// The session ends (wParam TRUE) or goes on after all (FALSE).
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

DWORD GetLastError();
void SetLastError(DWORD code);

// A class whose windows take messages from their own process only (a post or send from another
// process is dropped), for windows that serve the system's own machinery.
inline constexpr UINT kProcessLocalClass = 0x1;

// Window classes are per process; a second registration of a name gives 0.
ATOM RegisterClass(std::string_view className, WNDPROC proc, UINT classFlags = 0);
BOOL UnregisterClass(std::string_view className);

// Makes a window of the calling thread. Its procedure gets WM_CREATE with lParam = createParam;
// a WM_CREATE answer of -1 destroys it and gives HWND_NULL.
HWND CreateWindowEx(std::string_view className, std::string_view title, LPARAM createParam = 0);
// Sends WM_DESTROY and WM_NCDESTROY; from then on the handle is invalid. Only the owning thread
// may destroy a window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// One pointer-sized value per window for the owner's use.
LPARAM SetWindowUserData(HWND hwnd, LPARAM value);
LPARAM GetWindowUserData(HWND hwnd);
std::string GetWindowText(HWND hwnd);
// Finds a live window by class name and title (empty: any).
HWND FindWindow(std::string_view className, std::string_view title);
// The thread that owns the window (0 for an invalid handle); *processId gets this process's id.
ThreadId GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// Window handles are the same in every process of the user: a window of another process can be
// posted and sent to, and its owner asked for, like one of this process.

// Queues a message for the window's thread. HWND_NULL posts to the calling thread. An invalid
// window gives FALSE with ERROR_INVALID_WINDOW_HANDLE and nothing is queued. Messages posted
// from one process to a window arrive in the order posted; a post to a window that goes before
// the message arrives is lost quietly.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(ThreadId thread, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_QUIT is returned by GetMessage once nothing else is queued.
void PostQuitMessage(int exitCode);
// Calls the window procedure on its thread and returns its answer. From another thread the
// sender waits, and meanwhile answers messages sent to itself, so two threads sending to each
// other do not deadlock (also between processes). 0 for an invalid window, and when the owner
// ends or destroys the window before answering.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Waits for a posted message in the filter (hwnd, first..last; 0,0 = all), answering sent
// messages meanwhile. Returns 0 for WM_QUIT, -1 for a bad window filter, else nonzero.
int GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Like GetMessage without waiting; FALSE when nothing matches.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of msg->hwnd; thread messages (no window) are not dispatched.
LRESULT DispatchMessage(const MSG* msg);
// Waits until a message is queued for this thread, or the time passes; FALSE on time out.
BOOL WaitMessage(DWORD milliseconds = INFINITE);
// WAIT_OBJECT_0 + i when handle i is signalled, WAIT_OBJECT_0 + count when input is queued,
// WAIT_TIMEOUT when the time passes.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask);

// Like MsgWaitForMultipleObjects, but only messages in the filter (hwnd, first..last) count as
// input, so a caller that takes only some messages does not spin on the others.
DWORD MsgWaitForFiltered(DWORD count, const HANDLE* handles, DWORD ms, HWND hwnd, UINT first, UINT last);

// Timers post WM_TIMER (wParam = id) to the window when no other message waits. A repeated id
// on one window restarts that timer. Returns the id, or 0 for an invalid window.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse);
BOOL KillTimer(HWND hwnd, uintptr_t id);

// A message number 0xC000..0xFFFF shared by every process of the user for the same name (names
// compare byte for byte); 0 for an empty name or a full table.
UINT RegisterWindowMessage(std::string_view name);

// Runs GetMessage/TranslateMessage/DispatchMessage until WM_QUIT; returns its exit code.
int runMessageLoop();

// For a thread whose loop belongs to a toolkit (the Qt loop of a GUI program): the descriptor
// that becomes readable when something is queued for the calling thread, and a pump that
// handles what is queued. The toolkit watches the descriptor and pumps when it is readable and
// when the pump's timer time has passed.
int QueueWakeFd();
struct PumpResult {
  bool quit = false;  // WM_QUIT was taken (exitCode is its code)
  int exitCode = 0;
  int nextTimerMs = -1;  // until the next timer of the thread is due; -1: none
};
// Answers the messages sent to the thread and dispatches up to `limit` posted messages and due
// timers; messages posted to the thread (no window) go to `threadMessage` when given. Whatever
// is left keeps the descriptor readable. A window procedure may pump again (a nested loop).
PumpResult PumpQueue(size_t limit, void (*threadMessage)(const MSG&, void*) = nullptr,
                     void* context = nullptr);

}  // namespace platform::win
