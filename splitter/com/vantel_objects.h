// The two splitter classes of vtvantel and the state they share in the process.
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "splitter/com/vantel_itf.h"
#include "splitter/sentence_source.h"

namespace splitter {

// The tables and the single working text belong to the process: every object of both classes
// sees the same ones. No lock: a process splits from one thread at a time, and the objects are
// apartment-bound, so other threads reach them only through their creating thread.
struct ProcessSplitter {
  SplitterTables tables;
  SingleTextSplitter single;
};
ProcessSplitter& processSplitter();
platform::com::ServerModule& vtvantelModule();

class VantelInterface final
    : public platform::com::ComObject<VantelInterface, platform::com::DualImpl<quorel_itf::IVantelInterface>,
                                      platform::com::ISupportErrorInfo, platform::com::ApartmentBound> {
 public:
  using HRESULT = platform::com::HRESULT;
  using BSTR = platform::com::BSTR;
  static platform::com::ServerModule& module() { return vtvantelModule(); }

  HRESULT InterfaceSupportsErrorInfo(const platform::com::IID& riid) override;
  HRESULT VTVNAddDelimiter(BSTR word, int32_t* index) override;
  HRESULT VTVNNeedSize(BSTR src, int32_t* size) override;
  HRESULT VTVNRemoveDelimiter() override;
  HRESULT VTVNSetEnableDelimiterFlag(int32_t index, int32_t on) override;
  HRESULT VTVNIsEnableDelimiter(int32_t index, int32_t* on) override;
  HRESULT VTVNGetDelimiterNum(int32_t* count) override;
  HRESULT VTVNAddAbbrev(BSTR word, int32_t wordCompare) override;
  HRESULT VTVNRemoveAbbrev() override;
  HRESULT VTVNSyncAbbrev() override;
  HRESULT VTVNSortAbbrev() override;
  HRESULT VTVNSetEnableAbbrevFlag(int32_t index, int32_t on) override;
  HRESULT VTVNIsEnableAbbrev(int32_t index, int32_t* on) override;
  HRESULT VTVNGetAbbrevNum(int32_t* count) override;
  HRESULT VTVNFindAbbrev(BSTR word, int32_t* index) override;
  HRESULT VTVNDeleteTbl() override;
  HRESULT VTVNStartVantel(BSTR src) override;
  HRESULT VTVNGetNextSentence(BSTR* sentence) override;
  HRESULT VTVNCloseVantel() override;
};

class VantelInterface2 final
    : public platform::com::ComObject<VantelInterface2,
                                      platform::com::DualImpl<quorel_itf::IVantelInterface2>,
                                      platform::com::ISupportErrorInfo, platform::com::ApartmentBound> {
 public:
  using HRESULT = platform::com::HRESULT;
  using BSTR = platform::com::BSTR;
  static platform::com::ServerModule& module() { return vtvantelModule(); }

  HRESULT InterfaceSupportsErrorInfo(const platform::com::IID& riid) override;
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override;
  HRESULT VTArcInitialize() override;
  HRESULT VTArcTerminate() override;
  HRESULT VTSetSourceObject(BSTR src) override;
  HRESULT VTGetDestinyObject(BSTR* sentence, int32_t* percent, int32_t* offset, int32_t* length,
                             int32_t* result) override;
  HRESULT VTGetDestinyObject2(BSTR* sentence, int32_t* result) override;

 private:
  SentenceSource source_;  // this object's own text
};

}  // namespace splitter
