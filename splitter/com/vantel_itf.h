// The sentence splitter's automation interfaces and classes.
//
// Texts cross as BSTRs and are split in code page 932; offsets and lengths count bytes of that
// form. Failures carry error information with the class's ProgID as source.
#pragma once

#include "shell/version/zorv_version.h"

namespace quorel_itf {

using platform::com::BSTR;
using platform::com::HRESULT;

inline constexpr platform::com::CLSID CLSID_VantelInterface =
    platform::com::guid("{800FA022-FB55-11D1-B1CA-006097781018}");
inline constexpr platform::com::CLSID CLSID_VantelInterface2 =
    platform::com::guid("{6ABBC434-4235-11D2-8FA5-006097780F96}");
inline constexpr const char* kVantelProgId = "ZorvVtvantel.Application";
inline constexpr const char* kVantel2ProgId = "ZorvVtvantel2.Application";

// Table editing and the single process-wide working text.
struct IVantelInterface : platform::com::IDispatch {
  using Base = platform::com::IDispatch;
  static constexpr platform::com::IID iid = platform::com::guid("{800FA021-FB55-11D1-B1CA-006097781018}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT VTVNAddDelimiter(BSTR word, int32_t* index) = 0;
  virtual HRESULT VTVNNeedSize(BSTR src, int32_t* size) = 0;
  virtual HRESULT VTVNRemoveDelimiter() = 0;
  virtual HRESULT VTVNSetEnableDelimiterFlag(int32_t index, int32_t on) = 0;
  virtual HRESULT VTVNIsEnableDelimiter(int32_t index, int32_t* on) = 0;
  virtual HRESULT VTVNGetDelimiterNum(int32_t* count) = 0;
  virtual HRESULT VTVNAddAbbrev(BSTR word, int32_t wordCompare) = 0;
  virtual HRESULT VTVNRemoveAbbrev() = 0;
  virtual HRESULT VTVNSyncAbbrev() = 0;
  virtual HRESULT VTVNSortAbbrev() = 0;
  virtual HRESULT VTVNSetEnableAbbrevFlag(int32_t index, int32_t on) = 0;
  virtual HRESULT VTVNIsEnableAbbrev(int32_t index, int32_t* on) = 0;
  virtual HRESULT VTVNGetAbbrevNum(int32_t* count) = 0;
  virtual HRESULT VTVNFindAbbrev(BSTR word, int32_t* index) = 0;
  virtual HRESULT VTVNDeleteTbl() = 0;
  virtual HRESULT VTVNStartVantel(BSTR src) = 0;
  // The next sentence (possibly empty), or a null BSTR once the text is used up.
  virtual HRESULT VTVNGetNextSentence(BSTR* sentence) = 0;
  virtual HRESULT VTVNCloseVantel() = 0;
};

// Rule-file loading and a per-object text walked sentence by sentence.
struct IVantelInterface2 : shell::version::IZorvVersion {
  using Base = shell::version::IZorvVersion;
  static constexpr platform::com::IID iid = platform::com::guid("{6ABBC433-4235-11D2-8FA5-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT VTArcInitialize() = 0;
  virtual HRESULT VTArcTerminate() = 0;
  virtual HRESULT VTSetSourceObject(BSTR src) = 0;
  // result 1 with the next non-empty sentence; 0 at the end, with percent 100.
  virtual HRESULT VTGetDestinyObject(BSTR* sentence, int32_t* percent, int32_t* offset, int32_t* length,
                                     int32_t* result) = 0;
  virtual HRESULT VTGetDestinyObject2(BSTR* sentence, int32_t* result) = 0;
};

}  // namespace quorel_itf
