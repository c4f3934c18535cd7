// The reporting pattern every operation of the library follows: the work runs guarded; a thrown
// HRESULT is shown with the operation's "#1" label and the HRESULT, anything else with its "#2"
// label and no code; then the caller's clean-up runs and the exception goes on.
#pragma once

#include <utility>

#include "clients/vzclient/com_error.h"

namespace vzclient {

template <class Work, class CleanUp>
void ReportedCall(const char* hresultLabel, const char* otherLabel, Work&& work, CleanUp&& cleanUp) {
  try {
    std::forward<Work>(work)();
  } catch (long hr) {
    ShowComError(nullptr, nullptr, static_cast<HRESULT>(hr), hresultLabel);
    cleanUp();
    throw;
  } catch (...) {
    ShowComError(nullptr, nullptr, 0, otherLabel);
    cleanUp();
    throw;
  }
}

template <class Work>
void ReportedCall(const char* hresultLabel, const char* otherLabel, Work&& work) {
  ReportedCall(hresultLabel, otherLabel, std::forward<Work>(work), [] {});
}

// Throws a failing HRESULT.
inline void ThrowIfFailed(HRESULT hr) {
  if (hr < 0) ThrowHResult(hr);
}

}  // namespace vzclient
