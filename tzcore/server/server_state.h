// What every object of the server shares: the one binding to the engine library, the reading
// state of the last word alternatives and dictionary lookup, and the server's own asynchronous
// translation object.
#pragma once

#include <string>

#include "platform/com/error_info.h"
#include "tzcore/contract/tz_interfaces.h"
#include "tzcore/dictionary_lookup.h"
#include "tzcore/engine_binding.h"
#include "tzcore/word_alternatives.h"

namespace tzcore {

struct ServerState {
  EngineBinding binding;
  Alternatives alternatives;
  DictionaryLookup lookup;
  platform::com::ComPtr<ITZAsyncTranslation> ownAsync;
};

// The process's state, made at first use.
ServerState& serverState();

// The error result of a method: DISP_E_EXCEPTION with error information naming the class's
// ProgID as the source and `description`.
platform::com::HRESULT ErrorResult(const char16_t* progId, const char* description,
                                   platform::com::HRESULT hr = platform::com::DISP_E_EXCEPTION);

}  // namespace tzcore
