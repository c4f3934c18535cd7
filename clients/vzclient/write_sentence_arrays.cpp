/*
 * Turns ten VARIANT arrays into the entry and word records of one sentence. ReadInts copies each
 * array into a plain integer column, then DecodeWriteSentence checks that related columns have
 * equal length and zips them into records by index. The caller's output is assigned last, so a
 * refused call leaves it as it was.
 */
#include "clients/vzclient/write_sentence_arrays.h"

#include <cstring>

#include "platform/com/safearray.h"

namespace vzclient {

using namespace platform::com;

namespace {

// An empty array is a success with an empty column; only a wrong shape or a failing array call is
// an error.
HRESULT ReadInts(const VARIANT& v, std::vector<int32_t>* out) {
  out->clear();
  // A by-reference VARIANT holds no array pointer of its own.
  if (!(v.vt & VT_ARRAY) || (v.vt & VT_BYREF)) return E_INVALIDARG;
  SAFEARRAY* array = v.parray;
  if (!array || SafeArrayGetDim(array) != 1) return E_INVALIDARG;
  LONG lower = 0, upper = -1;
  HRESULT hr = SafeArrayGetLBound(array, 1, &lower);
  if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(array, 1, &upper);
  if (FAILED(hr)) return hr;
  // Widened to 64 bits before the subtraction, since bounds far apart would overflow a LONG.
  const int64_t count = static_cast<int64_t>(upper) - lower + 1;
  if (count <= 0) return S_OK;
  const int64_t bytes = static_cast<int64_t>(SafeArrayGetElemsize(array)) * count;
  void* data = nullptr;
  hr = SafeArrayAccessData(array, &data);
  if (FAILED(hr)) return hr;
  // The length comes from bytes, not elements: six 2-byte elements make 12 bytes and so three
  // integers. Bytes beyond a multiple of four are dropped.
  out->resize(static_cast<size_t>(bytes / 4));
  if (!out->empty()) std::memcpy(out->data(), data, out->size() * sizeof(int32_t));
  SafeArrayUnaccessData(array);
  return S_OK;
}

}  // namespace

HRESULT DecodeWriteSentence(const VARIANT* const (&arrays)[10], DecodedSentence* out) {
  std::vector<int32_t> columns[10];
  for (int i = 0; i < 10; ++i) {
    if (!arrays[i]) return E_INVALIDARG;
    const HRESULT hr = ReadInts(*arrays[i], &columns[i]);
    if (FAILED(hr)) return hr;
  }
  if (columns[0].size() != columns[1].size()) return E_INVALIDARG;
  // side is the first column of a group of four: 2 covers columns 2 to 5 (source), 6 covers 6 to 9
  // (target). The indexing further down relies on this check.
  for (int side = 2; side <= 6; side += 4) {
    const size_t n = columns[side].size();
    for (int c = side + 1; c < side + 4; ++c)
      if (columns[c].size() != n) return E_INVALIDARG;
  }
  DecodedSentence d;
  d.entries.reserve(columns[0].size());
  for (size_t i = 0; i < columns[0].size(); ++i) d.entries.push_back({columns[0][i], columns[1][i]});
  for (int side = 2; side <= 6; side += 4) {
    std::vector<Word_V>& words = side == 2 ? d.sourceWords : d.targetWords;
    words.reserve(columns[side].size());
    for (size_t j = 0; j < columns[side].size(); ++j)
      words.push_back(
          {columns[side][j], columns[side + 1][j], columns[side + 2][j], columns[side + 3][j], 0, 0});
  }
  *out = std::move(d);
  return S_OK;
}

}  // namespace vzclient
