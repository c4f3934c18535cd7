// The messages between the window tests and their peer process.
#pragma once

#include "platform/win/messages.h"

namespace window_peer {

using platform::win::UINT;
using platform::win::WM_APP;

// Peer to test: its window (wParam) and its process-local window (lParam).
inline constexpr UINT kHello = WM_APP + 1;
// Test to peer: number wParam of a series starting at 0.
inline constexpr UINT kNumbered = WM_APP + 2;
// Test to peer: answer with kReportAnswer (wParam = numbers seen, lParam bit 0 = all in order,
// the rest = messages the process-local window took).
inline constexpr UINT kReport = WM_APP + 3;
inline constexpr UINT kReportAnswer = WM_APP + 4;
// Sent to the peer: answers wParam * 3 + 1.
inline constexpr UINT kTriple = WM_APP + 5;
// Sent to the peer: it sends kSentBack (wParam) to the test's window and answers its answer + 1.
inline constexpr UINT kSendBack = WM_APP + 6;
inline constexpr UINT kSentBack = WM_APP + 7;
// Test to peer: destroy the window, make another and post its handle back as kRemade.
inline constexpr UINT kRemake = WM_APP + 8;
inline constexpr UINT kRemade = WM_APP + 9;
// Sent to the peer: it does not answer for 30 s.
inline constexpr UINT kHang = WM_APP + 10;
inline constexpr UINT kQuit = WM_APP + 11;
// Peer to test, from "post-and-exit": number wParam of a series starting at 0.
inline constexpr UINT kLastWords = WM_APP + 12;

// Registered by both sides; the peer posts it (wParam 7) after kHello.
inline constexpr const char* kRegisteredName = "VELZA_END_TRANSLATION_MESSAGE";

}  // namespace window_peer
