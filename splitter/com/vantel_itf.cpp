/*
 * Builds the run-time descriptions of the two splitter interfaces, pairing each method with the
 * name and dispatch id that late-bound callers use. Each descriptor() creates its description on
 * the first call and returns the same static object afterwards. The descriptions form a chain
 * through their base: the first interface extends plain IDispatch, the second the suite's version
 * interface.
 */
#include "splitter/com/vantel_itf.h"

namespace quorel_itf {

using namespace platform::com;

const desc::Interface& IVantelInterface::descriptor() {
  using I = IVantelInterface;
  // Entries follow the order of declaration in the interface. The ids are part of the contract,
  // since a client may have stored them, so a renumbered method would break it.
  static constexpr desc::Method methods[] = {
      desc::method<&I::VTVNAddDelimiter>("VTVNAddDelimiter", 1),
      desc::method<&I::VTVNNeedSize>("VTVNNeedSize", 2),
      desc::method<&I::VTVNRemoveDelimiter>("VTVNRemoveDelimiter", 3),
      desc::method<&I::VTVNSetEnableDelimiterFlag>("VTVNSetEnableDelimiterFlag", 4),
      desc::method<&I::VTVNIsEnableDelimiter>("VTVNIsEnableDelimiter", 5),
      desc::method<&I::VTVNGetDelimiterNum>("VTVNGetDelimiterNum", 6),
      desc::method<&I::VTVNAddAbbrev>("VTVNAddAbbrev", 7),
      desc::method<&I::VTVNRemoveAbbrev>("VTVNRemoveAbbrev", 8),
      desc::method<&I::VTVNSyncAbbrev>("VTVNSyncAbbrev", 9),
      desc::method<&I::VTVNSortAbbrev>("VTVNSortAbbrev", 10),
      desc::method<&I::VTVNSetEnableAbbrevFlag>("VTVNSetEnableAbbrevFlag", 11),
      desc::method<&I::VTVNIsEnableAbbrev>("VTVNIsEnableAbbrev", 12),
      desc::method<&I::VTVNGetAbbrevNum>("VTVNGetAbbrevNum", 13),
      desc::method<&I::VTVNFindAbbrev>("VTVNFindAbbrev", 14),
      desc::method<&I::VTVNDeleteTbl>("VTVNDeleteTbl", 15),
      desc::method<&I::VTVNStartVantel>("VTVNStartVantel", 16),
      desc::method<&I::VTVNGetNextSentence>("VTVNGetNextSentence", 17),
      desc::method<&I::VTVNCloseVantel>("VTVNCloseVantel", 18),
  };
  static const desc::Interface d{iid, "IVantelInterface", &desc::dispatchBase(), methods};
  return d;
}

const desc::Interface& IVantelInterface2::descriptor() {
  using I = IVantelInterface2;
  // Retval turns the last parameter, `result`, into the call's return value, so a script passes
  // only the sentence to VTGetDestinyObject2.
  static constexpr desc::Method methods[] = {
      desc::method<&I::VTArcInitialize>("VTArcInitialize", 1),
      desc::method<&I::VTArcTerminate>("VTArcTerminate", 2),
      desc::method<&I::VTSetSourceObject>("VTSetSourceObject", 3),
      desc::method<&I::VTGetDestinyObject>("VTGetDestinyObject", 4, desc::Retval),
      desc::method<&I::VTGetDestinyObject2>("VTGetDestinyObject2", 5, desc::Retval),
  };
  static const desc::Interface d{iid, "IVantelInterface2", &shell::version::IZorvVersion::descriptor(),
                                 methods};
  return d;
}

}  // namespace quorel_itf
