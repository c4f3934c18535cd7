// The engine's message table and the reports it sends to a client's ITranslationError.
#pragma once

#include <exception>
#include <string>

#include "engine/pipeline/translators/user_canceled_exception.h"
#include "engine/server/contract/translation_error.h"
#include "platform/com/variant.h"

namespace ej {

inline constexpr LONG kSeverityCanceled = 2;
inline constexpr LONG kSeverityFailure = 3;

// Codes the engine reports.
inline constexpr LONG kCodeCannotOpenDictionary = 2;
inline constexpr LONG kCodeOldFormat = 4;
inline constexpr LONG kCodeUnrecognizedFormat = 6;
inline constexpr LONG kCodeCanceled = 7;
inline constexpr LONG kCodeNoSystemDictionary = 11;
inline constexpr LONG kCodeTooManySystemDictionaries = 12;
inline constexpr LONG kCodeHresult = 13;
inline constexpr LONG kCodeOutOfMemory = 15;
inline constexpr LONG kCodeUnknown = 9999;

// The text of one report argument: "0x%lx" for a 32-bit integer or error code, else its string
// form, empty when it has none. Code page 932.
std::string VariantArgumentToText(const VARIANT& arg);

// The message for a code, with the first argument's text put in for "%s"; an unknown code gives
// the fallback with the code, the four argument texts and the summary. Client texts are only
// ever substituted, never used as a format.
std::string EngineMessageText(LONG code, const VARIANT& arg1, const VARIANT& arg2, const VARIANT& arg3,
                              const VARIANT& arg4, const std::string& summary);

// One LogError to `target` (when it has ITranslationError) and the message as the calling
// thread's error information. Never fails outward.
void ReportTranslationError(IUnknown* target, LONG severity, LONG code, const VARIANT& arg1);

// Reports the failure `failure` as the table of failures says; `canceledRow` is false for
// Validate, which has no cancellation row.
void ReportFailure(IUnknown* target, std::exception_ptr failure, bool canceledRow);

// Raised by the configuration step.
class NoSystemDictionarySpecified : public std::exception {
 public:
  const char* what() const noexcept override { return "no system dictionary"; }
};
class TooManySystemDictionariesSpecified : public std::exception {
 public:
  const char* what() const noexcept override { return "more than one system dictionary"; }
};

}  // namespace ej
