// Code page 932 conversion speed for short (a word, a setting) and long (a document) texts.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace {

std::string Sample(int repeats) {
  std::string s;
  // One repeat is 26 bytes of code page 932, made of 16 ASCII characters and five double-byte
  // ones, so the conversion keeps switching between the two widths.
  for (int i = 0; i < repeats; ++i) s += "The engine \x96\x7C\x96\xF3\x82\xB7\x82\xE9 text\x81\x60";
  return s;
}

void Decode(benchmark::State& state) {
  std::string text = Sample(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::Cp932ToUtf16(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Decode)->Arg(1)->Arg(1000);

void Encode(benchmark::State& state) {
  std::u16string units = platform::text::Cp932ToUtf16(Sample(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::Utf16ToCp932(units));
  // Throughput is measured on the UTF-16 input, two bytes a unit and so 42 bytes per repeat,
  // whereas Decode counts 26 bytes of code page 932 for the same text. Compare the two by time,
  // not by bytes per second.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(units.size() * 2));
}
BENCHMARK(Encode)->Arg(1)->Arg(1000);

void BstrRoundTrip(benchmark::State& state) {
  std::string text = Sample(1);
  for (auto _ : state) {
    platform::text::Bstr b = platform::text::Bstr::FromCp932(text);
    benchmark::DoNotOptimize(b.ToCp932());
  }
}
BENCHMARK(BstrRoundTrip);

}  // namespace
