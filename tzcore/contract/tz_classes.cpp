/*
 * Holds the static tables that tie each class of the server to its interfaces and its registration
 * entry. The registration entries and interface lists come first, and the class table then points
 * at them, so they must live as long as the program. Lookup by class identifier walks that same
 * table, while the type library is built separately from the interface descriptors.
 */
#include "tzcore/contract/tz_classes.h"

#include <string>

#include "shell/version/zorv_version.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzcore {
namespace {

using shell::version::IZorvVersion;

// Must stay above the registrations: globals in one file are initialised from top to bottom, and
// localClass copies this string into each entry.
const std::string kAppId = APPID_tzcore.str();

// Derives the versioned ProgID from the plain one: "ZorvTzcore.Version" becomes
// "ZorvTzcore.Version.1".
ClassRegistration localClass(const CLSID& clsid, const char* progId, const char* description) {
  return {clsid, progId, std::string(progId) + ".1", description, kAppId, true, ""};
}

const ClassRegistration kEngineReg =
    localClass(CLSID_TZTranslationEngine, "ZorvTzcore.TranslationEngine", "TZTranslationEngine Class");
const ClassRegistration kPreferencesReg = localClass(
    CLSID_TZTranslationPreferences, "ZorvTzcore.TranslationPreferences", "TZTranslationPreferences Class");
const ClassRegistration kDictionariesReg = localClass(
    CLSID_TZTranslationDictionaries, "ZorvTzcore.TranslationDictionaries", "TZTranslationDictionaries Class");
const ClassRegistration kVersionReg =
    localClass(CLSID_tzcoreVersion, "ZorvTzcore.Version", "tzcoreVersion Class");
// The prefix here is "tzcore", not "ZorvTzcore" as in the other four, and it must match
// kAsyncProgId.
const ClassRegistration kAsyncReg =
    localClass(CLSID_TZAsyncTranslation, "tzcore.AsyncTranslation", "TZAsyncTranslation Class");

// The lists have static storage because TzClass keeps only a span over them.
constexpr const IID* kEngineItf[] = {&IDispatch::iid, &ITZTranslationEngine::iid, &ISupportErrorInfo::iid};
constexpr const IID* kPreferencesItf[] = {&IDispatch::iid, &ITZTranslationPreferences::iid,
                                          &ISupportErrorInfo::iid};
constexpr const IID* kDictionariesItf[] = {&IDispatch::iid, &ITZTranslationDictionaries::iid,
                                           &ISupportErrorInfo::iid};
constexpr const IID* kVersionItf[] = {&IDispatch::iid, &IZorvVersion::iid, &ISupportErrorInfo::iid};
constexpr const IID* kAsyncItf[] = {&IDispatch::iid, &ITZAsyncTranslation::iid, &ISupportErrorInfo::iid};

}  // namespace

// The span covers a local static array, so it and pointers to its elements stay valid after the
// call.
std::span<const TzClass> tzcoreClasses() {
  static const TzClass classes[] = {
      {"TZTranslationEngine", CLSID_TZTranslationEngine, kEngineItf, &ITZTranslationEngine::iid, &kEngineReg},
      {"TZTranslationPreferences", CLSID_TZTranslationPreferences, kPreferencesItf,
       &ITZTranslationPreferences::iid, &kPreferencesReg},
      {"TZTranslationDictionaries", CLSID_TZTranslationDictionaries, kDictionariesItf,
       &ITZTranslationDictionaries::iid, &kDictionariesReg},
      {"tzcoreVersion", CLSID_tzcoreVersion, kVersionItf, &IZorvVersion::iid, &kVersionReg},
      {"TZAsyncTranslation", CLSID_TZAsyncTranslation, kAsyncItf, &ITZAsyncTranslation::iid, &kAsyncReg},
  };
  return classes;
}

// Returns a pointer into the static table, which the caller must not free, or null for an unknown
// identifier.
const TzClass* findTzcoreClass(const CLSID& clsid) {
  for (const TzClass& c : tzcoreClasses())
    if (c.clsid == clsid) return &c;
  return nullptr;
}

// Interfaces are listed here, not classes, and in a different order: IZorvVersion comes last,
// whereas its class is fourth in the class table.
const TypeLibrary& tzcoreTypeLibrary() {
  static const desc::Interface* const interfaces[] = {
      &ITZTranslationEngine::descriptor(),
      &ITZTranslationPreferences::descriptor(),
      &ITZTranslationDictionaries::descriptor(),
      &ITZAsyncTranslation::descriptor(),
      &IZorvVersion::descriptor(),
  };
  static const TypeLibrary lib{LIBID_TZCORELib,           "TZCORELib", 1, 0, 0x411,
                               "tzcore 1.0 Type Library", interfaces};
  return lib;
}

}  // namespace tzcore
