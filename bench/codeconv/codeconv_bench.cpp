// Conversion throughput of the code conversion service next to glibc iconv on the same input:
// about 1 MB of Japanese manual-page text in each encoding, converted in 8 KB pieces (the size
// the web proxy feeds).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "codeconv/kanji_converter.h"

namespace {

using codeconv::KanjiCode;

// Converts the whole text in one call, so no character is cut at a piece's edge, and throws if
// iconv reports an error.
std::string IconvWhole(const char* from, const char* to, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  // Room for the worst mix into ISO-2022-JP: an ASCII letter and a kanji in turn are 4 bytes of
  // UTF-8 and at most 3 + 1 + 3 + 2 = 9 bytes with their escapes, below the 16 given here. The
  // extra 16 bytes hold the final escape.
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char* dst = out.data();
  size_t room = out.size();
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1)) throw std::runtime_error("iconv");
  // A call without input writes the sequence back to the initial state; ISO-2022-JP text that ends
  // in kanji would lack its closing escape without it.
  iconv(cd, nullptr, nullptr, &dst, &room);
  iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}

// The file is repeated whole until the text reaches 1 MiB, so no character is split at a seam and
// the size may run over by up to one copy. The other encodings are made from that text once; a
// name other than the first two selects the ISO-2022-JP one.
const std::string& Sample(const char* encoding) {
  static const std::string utf8 = [] {
    std::ifstream in(CODECONV_SAMPLE, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string one = ss.str(), all;
    while (all.size() < (1u << 20)) all += one;
    return all;
  }();
  static const std::string sjis = IconvWhole("UTF-8", "SHIFT_JIS", utf8);
  static const std::string euc = IconvWhole("UTF-8", "EUC-JP", utf8);
  static const std::string jis = IconvWhole("UTF-8", "ISO-2022-JP", utf8);
  const std::string e = encoding;
  return e == "SHIFT_JIS" ? sjis : e == "EUC-JP" ? euc : jis;
}

constexpr size_t kPiece = 8192;

void Ours(benchmark::State& state, const char* fromName, KanjiCode from, KanjiCode to) {
  const std::string& in = Sample(fromName);
  // One converter takes the pieces in order. Cuts fall at byte offsets, so a piece may begin
  // inside a two-byte character or, in JIS, after the escape that governs it.
  codeconv::KanjiConverter c;
  c.SetInputSize(kPiece);
  std::string out;
  // The same room that Peer gives iconv.
  out.reserve(kPiece * 4);
  for (auto _ : state) {
    for (size_t pos = 0; pos < in.size(); pos += kPiece) {
      const std::string_view piece = std::string_view(in).substr(pos, kPiece);
      // One of the three runs, chosen by the target; KanjiCode::Detect makes sense as a source
      // alone.
      if (to == KanjiCode::ShiftJis) c.ToSjis(from, piece, out);
      if (to == KanjiCode::Euc) c.ToEuc(from, piece, out);
      if (to == KanjiCode::Jis) c.ToJis(from, piece, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void Peer(benchmark::State& state, const char* fromName, const char* toName) {
  const std::string& in = Sample(fromName);
  iconv_t cd = iconv_open(toName, fromName);
  std::string out(kPiece * 4, '\0');
  for (auto _ : state) {
    // Puts the descriptor, opened once for all passes, back to its initial state: the pass before
    // may have left it in a JIS kanji shift.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    for (size_t pos = 0; pos < in.size(); pos += kPiece) {
      char* src = const_cast<char*>(in.data()) + pos;
      // The last piece is usually shorter than 8192 bytes.
      size_t left = std::min(kPiece, in.size() - pos);
      char* dst = out.data();
      size_t room = out.size();
      iconv(cd, &src, &left, &dst, &room);
      benchmark::DoNotOptimize(out.data());
    }
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// Takes the whole sample in one call. The rate counts its full size, however much the detector
// reads before it decides.
void Detect(benchmark::State& state, const char* fromName) {
  const std::string& in = Sample(fromName);
  for (auto _ : state) benchmark::DoNotOptimize(codeconv::DetectKanjiCode(in));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// Ours and Peer share a case name so that the results pair up. In Ours the encoding name picks the
// sample and the KanjiCode tells the converter what it is, so the two must agree.
BENCHMARK_CAPTURE(Ours, sjis_to_euc, "SHIFT_JIS", KanjiCode::ShiftJis, KanjiCode::Euc);
BENCHMARK_CAPTURE(Peer, sjis_to_euc, "SHIFT_JIS", "EUC-JP");
BENCHMARK_CAPTURE(Ours, euc_to_sjis, "EUC-JP", KanjiCode::Euc, KanjiCode::ShiftJis);
BENCHMARK_CAPTURE(Peer, euc_to_sjis, "EUC-JP", "SHIFT_JIS");
BENCHMARK_CAPTURE(Ours, jis_to_sjis, "ISO-2022-JP", KanjiCode::Jis, KanjiCode::ShiftJis);
BENCHMARK_CAPTURE(Peer, jis_to_sjis, "ISO-2022-JP", "SHIFT_JIS");
BENCHMARK_CAPTURE(Ours, sjis_to_jis, "SHIFT_JIS", KanjiCode::ShiftJis, KanjiCode::Jis);
BENCHMARK_CAPTURE(Peer, sjis_to_jis, "SHIFT_JIS", "ISO-2022-JP");
BENCHMARK_CAPTURE(Ours, euc_to_jis, "EUC-JP", KanjiCode::Euc, KanjiCode::Jis);
BENCHMARK_CAPTURE(Peer, euc_to_jis, "EUC-JP", "ISO-2022-JP");
BENCHMARK_CAPTURE(Ours, jis_to_euc, "ISO-2022-JP", KanjiCode::Jis, KanjiCode::Euc);
BENCHMARK_CAPTURE(Peer, jis_to_euc, "ISO-2022-JP", "EUC-JP");
// The same sample and target as euc_to_sjis with the source left to be detected, so the gap
// between the two is the price of detection. It has no Peer because iconv_open must be told the
// source.
BENCHMARK_CAPTURE(Ours, euc_to_sjis_detected, "EUC-JP", KanjiCode::Detect, KanjiCode::ShiftJis);
BENCHMARK_CAPTURE(Detect, euc, "EUC-JP");

}  // namespace
