/*
 * Takes COM calls, turns their BSTR texts into code page 932 bytes and passes them to the tables
 * and cutters, then turns the results back into BSTRs, numbers and HRESULTs with thread error
 * information. Both classes cut with the same process-wide tables, so a change made through one
 * object affects the next cut of the others. The first class walks the one working text of the
 * process, while each object of the second walks a text of its own. Delimiters and abbreviations
 * come first, then the linking of the two, then a text, then repeated requests for the next
 * sentence.
 */
#include "splitter/com/vantel_objects.h"

#include <filesystem>
#include <new>
#include <string>

#include "platform/com/error_info.h"
#include "platform/com/registration.h"
#include "shell/version/version_record.h"
#include "splitter/rule_files.h"

// The library's own version record: what GetVersion reports, read back from the library file.
ZORV_VERSION_RECORD(vtvantelVersionRecord, "041103a4", "1.0.0.1", "ZorvVtvantel Module", "vtvantel.dll");

namespace splitter {

using namespace platform::com;
using quorel_itf::IVantelInterface;
using quorel_itf::IVantelInterface2;

// The static is built on the first call, and the language guards that construction against
// concurrent callers. Later use of the state is not guarded by it.
ProcessSplitter& processSplitter() {
  static ProcessSplitter state;
  return state;
}

ServerModule& vtvantelModule() {
  static ServerModule m;
  return m;
}

namespace {

// Sets the thread's error information (source: the class's ProgID) and returns `code`.
HRESULT fail(HRESULT code, const IID& iid, const char* progId, const char* utf8Description) {
  setThreadError({iid, Bstr::FromUtf8(progId).ToUtf16(), Bstr::FromUtf8(utf8Description).ToUtf16(), u"", 0});
  return code;
}

HRESULT fail1(HRESULT code, const char* description) {
  return fail(code, IVantelInterface::iid, quorel_itf::kVantelProgId, description);
}
HRESULT fail2(HRESULT code, const char* description) {
  return fail(code, IVantelInterface2::iid, quorel_itf::kVantel2ProgId, description);
}

// The code page 932 form of a text; a null BSTR is the empty text.
std::string ansiOf(BSTR s) {
  // The length comes from SysStringLen, not from a terminator, so a NUL inside the text survives
  // the conversion; the delimiter table and the text holders cut at it later.
  return s ? Bstr(std::u16string_view(s, SysStringLen(s))).ToCp932() : std::string();
}

// Detach gives up ownership: whoever receives the string must free it with SysFreeString.
BSTR bstrOf(std::string_view cp932) { return Bstr::FromCp932(cp932).Detach(); }

SplitterTables& tables() { return processSplitter().tables; }

}  // namespace

// ---- VantelInterface ----

HRESULT VantelInterface::InterfaceSupportsErrorInfo(const IID& riid) {
  // S_FALSE tells the client that the thread's error information does not belong to a failure of
  // the interface it asked about.
  return riid == IVantelInterface::iid ? S_OK : S_FALSE;
}

HRESULT VantelInterface::VTVNAddDelimiter(BSTR word, int32_t* index) {
  std::string text;
  try {
    text = ansiOf(word);
  } catch (const std::bad_alloc&) {
    return fail1(E_OUTOFMEMORY, "CVantelInterface::VTVNAddDelimiter");
  }
  const int r = tables().delimiters.add(text);
  // The limit counts converted bytes, not characters: five double-byte characters make 10 bytes
  // and fit, six make 12 and are refused.
  if (r == kTooLong) {
    return fail1(
        DISP_E_EXCEPTION,
        "CVantelInterface::VTVNAddDelimiter = 不正な引数（指定された[delimiter]データが長すぎます。）");
  }
  if (r == kEmptyText) {
    // An empty delimiter would match everywhere and stop every split from moving on.
    return fail1(E_INVALIDARG,
                 "CVantelInterface::VTVNAddDelimiter = 不正な引数（指定された[delimiter]データが空です。）");
  }
  if (r == kOutOfMemory) return fail1(E_OUTOFMEMORY, "CVantelInterface::VTVNAddDelimiter");
  // A null index is accepted. After a failure *index keeps its old value.
  if (index) *index = r;
  return S_OK;
}

HRESULT VantelInterface::VTVNNeedSize(BSTR src, int32_t* size) {
  return guarded([&] {
    // Counts bytes plus one for a terminator: two double-byte characters and one ASCII letter give
    // 2 * 2 + 1 + 1 = 6, and a null text gives 1.
    if (size) *size = static_cast<int32_t>(ansiOf(src).size() + 1);
    return S_OK;
  });
}

HRESULT VantelInterface::VTVNRemoveDelimiter() {
  // New delimiters count from index 0 again. Abbreviations refer to delimiters by index, so link
  // them again with VTVNSyncAbbrev after refilling the table.
  tables().delimiters.clear();
  return S_OK;
}

HRESULT VantelInterface::VTVNSetEnableDelimiterFlag(int32_t index, int32_t on) {
  if (!tables().delimiters.setEnabled(index, on != 0)) {
    return fail1(DISP_E_EXCEPTION,
                 "CVantelInterface::VTVNSetEnableDelimiterFlag = "
                 "不正な引数（指定された[index]データが示す項目は存在しません。）");
  }
  return S_OK;
}

HRESULT VantelInterface::VTVNIsEnableDelimiter(int32_t index, int32_t* on) {
  // An index outside the table reads as 0, the same as a disabled entry; VTVNGetDelimiterNum tells
  // the two apart.
  if (on) *on = tables().delimiters.isEnabled(index) ? 1 : 0;
  return S_OK;
}

HRESULT VantelInterface::VTVNGetDelimiterNum(int32_t* count) {
  if (count) *count = tables().delimiters.count();
  return S_OK;
}

HRESULT VantelInterface::VTVNAddAbbrev(BSTR word, int32_t wordCompare) {
  std::string text;
  try {
    text = ansiOf(word);
  } catch (const std::bad_alloc&) {
    return fail1(E_OUTOFMEMORY, "CVantelInterface::VTVNAddAbbrev");
  }
  // A nonzero wordCompare makes the cutter refuse a match that starts or ends inside an ASCII
  // word, unless the entry is open at that end.
  const int r = tables().abbrevs.add(text, wordCompare != 0);
  if (r == kTooLong) {
    return fail1(DISP_E_EXCEPTION,
                 "CVantelInterface::VTVNAddAbbrev = 不正な引数（指定された[abbrev]データが長すぎます。）");
  }
  if (r == kOutOfMemory) return fail1(E_OUTOFMEMORY, "CVantelInterface::VTVNAddAbbrev");
  return S_OK;
}

HRESULT VantelInterface::VTVNRemoveAbbrev() {
  tables().abbrevs.clear();
  return S_OK;
}

HRESULT VantelInterface::VTVNSyncAbbrev() {
  // The cutter tries an abbreviation only at the delimiter whose index it is linked to, so this
  // belongs after both tables are filled. loadRuleFiles does it by itself.
  tables().abbrevs.sync(tables().delimiters);
  return S_OK;
}

HRESULT VantelInterface::VTVNSortAbbrev() {
  // Order matters because the cutter takes the first abbreviation that matches. Indexes obtained
  // before the sort may name other entries after it.
  tables().abbrevs.sort();
  return S_OK;
}

HRESULT VantelInterface::VTVNSetEnableAbbrevFlag(int32_t index, int32_t on) {
  if (!tables().abbrevs.setEnabled(index, on != 0)) {
    return fail1(DISP_E_EXCEPTION,
                 "CVantelInterface::VTVNSetEnableAbbrevFlag = "
                 "不正な引数（指定された[index]データが示す項目は存在しません。）");
  }
  return S_OK;
}

HRESULT VantelInterface::VTVNIsEnableAbbrev(int32_t index, int32_t* on) {
  if (on) *on = tables().abbrevs.isEnabled(index) ? 1 : 0;
  return S_OK;
}

HRESULT VantelInterface::VTVNGetAbbrevNum(int32_t* count) {
  if (count) *count = tables().abbrevs.count();
  return S_OK;
}

HRESULT VantelInterface::VTVNFindAbbrev(BSTR word, int32_t* index) {
  return guarded([&] {
    if (index) *index = tables().abbrevs.find(ansiOf(word));
    return S_OK;
  });
}

HRESULT VantelInterface::VTVNDeleteTbl() {
  tables().release();
  return S_OK;
}

HRESULT VantelInterface::VTVNStartVantel(BSTR src) {
  try {
    // Replaces the text that any object of this class was walking. If memory runs out, the earlier
    // text and its position stay.
    processSplitter().single.start(ansiOf(src));
  } catch (const std::bad_alloc&) {
    return fail1(E_OUTOFMEMORY, "CVantelInterface::VTVNStartVantel");
  }
  return S_OK;
}

HRESULT VantelInterface::VTVNGetNextSentence(BSTR* sentence) {
  auto& single = processSplitter().single;
  // Without a started text the call fails; a text that is used up gives S_OK with a null sentence
  // instead.
  if (!single.started()) return fail1(E_POINTER, "CVantelInterface::VTVNGetNextSentence");
  return guarded([&] {
    std::string_view s;
    BSTR out = single.next(tables(), s) ? bstrOf(s) : nullptr;
    if (sentence) {
      *sentence = out;
    } else {
      // The cut has already moved the position, so a null `sentence` skips one sentence, and the
      // string made for it has to be freed here.
      SysFreeString(out);
    }
    return S_OK;
  });
}

HRESULT VantelInterface::VTVNCloseVantel() {
  processSplitter().single.close();
  return S_OK;
}

// ---- VantelInterface2 ----

HRESULT VantelInterface2::InterfaceSupportsErrorInfo(const IID& riid) {
  return riid == IVantelInterface2::iid ? S_OK : S_FALSE;
}

HRESULT VantelInterface2::GetVersion(BSTR* title, BSTR* path, BSTR* version) {
  return guarded([&] {
    // The address of the record lies inside this library, which is how its file is found.
    return shell::version::versionOfModule(modulePathOf(vtvantelVersionRecord), title, path, version);
  });
}

HRESULT VantelInterface2::VTArcInitialize() {
  bool loaded = false;
  try {
    // The rule files lie beside this library.
    const std::filesystem::path library = modulePathOf(reinterpret_cast<const void*>(&vtvantelModule));
    // Loading appends to what the tables hold, so a second call without VTArcTerminate adds the
    // delimiters twice. Missing files still give S_OK; on failure the entries read so far remain,
    // unlinked.
    loaded = loadRuleFiles(library.parent_path(), kAllRuleFiles, tables());
  } catch (const std::bad_alloc&) {
    loaded = false;
  }
  return loaded ? S_OK : fail2(E_OUTOFMEMORY, "CVantelInterface2::VTArcInitialize");
}

HRESULT VantelInterface2::VTArcTerminate() {
  // Empties the tables for the whole process, including objects of the first class.
  tables().release();
  return S_OK;
}

HRESULT VantelInterface2::VTSetSourceObject(BSTR src) {
  try {
    // If memory runs out, this object keeps its earlier text and cursor.
    source_.setText(ansiOf(src));
  } catch (const std::bad_alloc&) {
    return fail2(E_OUTOFMEMORY, "CVantelInterface2::VTSetSourceObject");
  }
  return S_OK;
}

HRESULT VantelInterface2::VTGetDestinyObject(BSTR* sentence, int32_t* percent, int32_t* offset,
                                             int32_t* length, int32_t* result) {
  return guarded([&] {
    SentenceSource::Piece piece;
    const bool found = source_.next(tables(), piece);
    // With "." as delimiter and no abbreviations, "A. B." first gives "A." at offset 0 with length
    // 3, the blank included, and percent 3 * 100 / 5 = 60. Offsets and lengths count code page 932
    // bytes, not UTF-16 units.
    if (percent) *percent = piece.percent;
    if (result) *result = found ? 1 : 0;
    // At the end percent is 100 and result 0, while sentence, offset and length stay unwritten, so
    // callers must look at result first.
    if (!found) return S_OK;
    if (sentence) *sentence = bstrOf(piece.sentence);
    if (offset) *offset = static_cast<int32_t>(piece.offset);
    if (length) *length = static_cast<int32_t>(piece.length);
    return S_OK;
  });
}

HRESULT VantelInterface2::VTGetDestinyObject2(BSTR* sentence, int32_t* result) {
  // Moves the same cursor, so calls to both forms can be mixed on one text.
  return VTGetDestinyObject(sentence, nullptr, nullptr, nullptr, result);
}

}  // namespace splitter
