// Optional services of a dictionary, handed out by name.
#pragma once

#include <string_view>

namespace ej {

// Base of every service a dictionary rep hands out through GetInterface. The rep owns the
// service object; it lives as long as the rep.
class DictionaryInterface_ {
 public:
  virtual ~DictionaryInterface_() = default;
};

// The service names, in full.
inline constexpr std::string_view kLearningInterfaceName = "DictionaryLearningInterface";
inline constexpr std::string_view kLearningFileLockingInterfaceName =
    "Dictionary_EX_40Compiled_LearningFileLockingInterface_kInterfaceName";
inline constexpr std::string_view kUserDictionaryLockingInterfaceName =
    "Dictionary_EJ_35UserDict_LockingInterface";
inline constexpr std::string_view kInOrderDictionaryIteratorInterfaceName =
    "InOrderDictionaryIteratorInterface";
inline constexpr std::string_view kUDEntryGroupInterfaceName = "UDEntryGroupInterface_EX_";
inline constexpr std::string_view kAlmightyIdiomInterfaceName = "AlmightyIdiomInterface_";
inline constexpr std::string_view kGrammaticalFormWordsInterfaceName = "GrammaticalFormWordsInterface_";
inline constexpr std::string_view kLowerCaseWordsInterfaceName = "LowerCaseWordsInterface_";
inline constexpr std::string_view kCanUseUpPeriodInterfaceName = "CanUseUpPeriodInterface_";
inline constexpr std::string_view kSingleWordsWithPeriodsInterfaceName = "SingleWordsWithPeriodsInterface_";
inline constexpr std::string_view kCannotBeginSentInterfaceName = "CannotBeginSentInterface_";
inline constexpr std::string_view kCannotEndSentInterfaceName = "CannotEndSentInterface_";

}  // namespace ej
