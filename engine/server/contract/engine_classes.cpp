/*
 * Holds the fixed tables that say what each engine class looks like from outside, and builds the
 * description of the type library. The registrations and interface lists at the top are joined
 * into one row per class inside engineClasses, which findEngineClass searches by CLSID. The rows
 * refer to those lists and registrations by address, so they must stay objects that live as long
 * as the program. The type library is assembled separately from the interface descriptors and does
 * not depend on the class rows.
 */
#include "engine/server/contract/engine_classes.h"

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/stream.h"
#include "shell/version/zorv_version.h"

namespace ej {
namespace {

using shell::version::IZorvVersion;

// Must stay above the registrations: objects at namespace scope in one file are initialised in the
// order they are defined, and the four registrations read this text while they are being built.
const std::string kAppId = APPID_vzcore.str();

// Following the COM convention, the first name is the ProgID without a version and the one ending
// in ".1" is the versioned ProgID. Clients may have stored either, so both are part of the
// contract.
const ClassRegistration kPreferencesReg{CLSID_TranslationPreferences,
                                        "ZorvVzcore.TranslationPreferences",
                                        "ZorvVzcore.TranslationPreferences.1",
                                        "VZTranslationPreferences Class",
                                        kAppId,
                                        true,
                                        ""};
const ClassRegistration kEngineReg{CLSID_TranslationEngine,
                                   "ZorvVzcore.TranslationEngine",
                                   "ZorvVzcore.TranslationEngine.1",
                                   "VZTranslationEngine Class",
                                   kAppId,
                                   true,
                                   ""};
const ClassRegistration kBackgroundReg{CLSID_BackgroundTranslation,
                                       "ZorvVzcore.BackgroundTranslation",
                                       "ZorvVzcore.BackgroundTranslation.1",
                                       "VZBackgroundTranslation Class",
                                       kAppId,
                                       true,
                                       ""};
// The registered names say Version where the class table says EJEngineVersion; the CLSID is what
// ties the registration to its row.
const ClassRegistration kVersionReg{CLSID_EJEngineVersion,
                                    "ZorvVzcore.Version",
                                    "ZorvVzcore.Version.1",
                                    "vzcoreVersion Class",
                                    kAppId,
                                    true,
                                    ""};

// Four of these interfaces are duals and each could serve IDispatch, so the class row has to name
// one; it picks ITranslationEngine.
constexpr const IID* kEngineItf[] = {&IDispatch::iid,           &ITranslationEngine::iid,
                                     &ITranslationEngine2::iid, &IAlternateWord::iid,
                                     &ISentenceEndFinder::iid,  &ISupportErrorInfo::iid};
constexpr const IID* kBackgroundItf[] = {&IDispatch::iid, &IBackgroundTranslation::iid,
                                         &ISupportErrorInfo::iid};
// The two persistence interfaces make this the only class in the table whose objects can be saved
// and loaded through COM storage or streams.
constexpr const IID* kPreferencesItf[] = {&IDispatch::iid, &ITranslationPreferences::iid,
                                          &ISupportErrorInfo::iid, &IPersistStorage::iid,
                                          &IPersistStream::iid};
constexpr const IID* kVersionItf[] = {&IDispatch::iid, &IZorvVersion::iid, &ISupportErrorInfo::iid};
// ISupportErrorInfo is absent here and in the four lists below, and their rows carry a null
// errorInfoFor to match. Adding it to a list means setting that field as well.
constexpr const IID* kProgressItf[] = {&IDispatch::iid, &ISimpleTranslationProgress::iid,
                                       &IXlateProgressHelper::iid};
// IMemoryTranslationSource derives straight from IUnknown, so IDispatch can only come from
// ITranslationSource. The memory sink is arranged in the same way.
constexpr const IID* kMemorySourceItf[] = {&IDispatch::iid, &ITranslationSource::iid,
                                           &IMemoryTranslationSource::iid};
constexpr const IID* kMemorySinkItf[] = {&IDispatch::iid, &ITranslationSink::iid,
                                         &IMemoryTranslationSink::iid};
constexpr const IID* kProxySourceItf[] = {&IDispatch::iid, &ITranslationSource::iid,
                                          &IHackToPassInterfaceToPrivateObject::iid};
constexpr const IID* kProxySinkItf[] = {&IDispatch::iid, &ITranslationSink::iid,
                                        &IHackToPassInterfaceToPrivateObject::iid};

}  // namespace

std::span<const ClassContract> engineClasses() {
  // Built once on the first call, so the returned span and pointers into it remain valid for the
  // rest of the program. Hidden and registered are independent: BackgroundTranslation is made by
  // the engine only and yet has registry entries, while the other hidden classes have none.
  static const ClassContract classes[] = {
      {"MemoryTranslationSink", CLSID_MemoryTranslationSink, kMemorySinkItf, &ITranslationSink::iid, nullptr,
       true, nullptr},
      {"MemoryTranslationSource", CLSID_MemoryTranslationSource, kMemorySourceItf, &ITranslationSource::iid,
       nullptr, true, nullptr},
      {"BackgroundTranslation", CLSID_BackgroundTranslation, kBackgroundItf, &IBackgroundTranslation::iid,
       &IBackgroundTranslation::iid, true, &kBackgroundReg},
      {"TranslationEngine", CLSID_TranslationEngine, kEngineItf, &ITranslationEngine::iid,
       &ITranslationEngine::iid, false, &kEngineReg},
      {"TranslationPreferences", CLSID_TranslationPreferences, kPreferencesItf, &ITranslationPreferences::iid,
       &ITranslationPreferences::iid, false, &kPreferencesReg},
      {"TranslationEngineProgress", CLSID_TranslationEngineProgress, kProgressItf,
       &ISimpleTranslationProgress::iid, nullptr, true, nullptr},
      {"VBProxyTranslationSource", CLSID_VBProxyTranslationSource, kProxySourceItf, &ITranslationSource::iid,
       nullptr, true, nullptr},
      {"VBProxyTranslationSink", CLSID_VBProxyTranslationSink, kProxySinkItf, &ITranslationSink::iid, nullptr,
       true, nullptr},
      {"EJEngineVersion", CLSID_EJEngineVersion, kVersionItf, &IZorvVersion::iid, &IZorvVersion::iid, false,
       &kVersionReg},
  };
  return classes;
}

// Returns a pointer into the static table, which the caller must not free, or null when no row has
// this CLSID.
const ClassContract* findEngineClass(const CLSID& clsid) {
  for (const ClassContract& c : engineClasses())
    if (c.clsid == clsid) return &c;
  return nullptr;
}

const TypeLibrary& engineTypeLibrary() {
  // The array is static like the library built from it, so the library remains valid even if it
  // refers to the array instead of copying it.
  static const desc::Interface* const interfaces[] = {
      &ITranslationEngine::descriptor(),
      &ITranslationEngine2::descriptor(),
      &IAlternateWord::descriptor(),
      &ISentenceEndFinder::descriptor(),
      &IBackgroundTranslation::descriptor(),
      &ITranslationPreferences::descriptor(),
      &ISimpleTranslationProgress::descriptor(),
      &IXlateProgressHelper::descriptor(),
      &ITranslationSource::descriptor(),
      &ITranslationSink::descriptor(),
      &IFancyTranslationSink::descriptor(),
      &IMemoryTranslationSource::descriptor(),
      &IMemoryTranslationSink::descriptor(),
      &IHackToPassInterfaceToPrivateObject::descriptor(),
      &IZorvVersion::descriptor(),
  };
  static const TypeLibrary lib{LIBID_VZTranslationEngineLib,
                               "VZTranslationEngineLib",
                               1,
                               0,
                               0x409,
                               "vzcore 2.0 Type Library",
                               interfaces};
  return lib;
}

}  // namespace ej
