// Sentence finding over the large English texts of the machine: the licence texts of
// /usr/share/common-licenses and the manual pages of /usr/share/man/man1 (roff markup stripped).
// The whole plain translator runs with the pass-through sentence translator, so every sentence
// end found is one sentence written to the sink. Counters: sentences per 1,000 words and
// sentences per second. With QUOREL_SENTENCE_SAMPLES set, 30 boundaries spread evenly over the
// text are printed ("|" marks the cut) for a reader to judge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/pipeline/translators/tsejb_translator.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/text/cp932.h"

namespace {

using namespace platform::com;

// Feeds a text through the translator with an in-memory source and sink and counts what comes out.
// Corpus builds the text once, from licence files and unpacked, stripped manual pages; Split runs
// one translator over it, with Source handing out pieces and Sink collecting each write as one
// sentence. The timed loop covers Split alone, while the word count and the optional samples are
// worked out after it.
class Source : public ComObject<Source, DualImpl<ej::ITranslationSource>> {
 public:
  explicit Source(const std::u16string& text) : text_(text) {}
  HRESULT ReadCharacters(BSTR* data) override {
    // At most 4,096 units a call: 10,000 units go out as 4,096, 4,096 and 1,808. After that n is 0
    // and the reader gets an empty string with S_OK.
    const std::size_t n = std::min<std::size_t>(text_.size() - next_, 4096);
    *data = Bstr(std::u16string_view(text_).substr(next_, n)).Detach();
    next_ += n;
    return S_OK;
  }

 private:
  // Held by reference, so the text must outlive the source; Split's argument does.
  const std::u16string& text_;
  std::size_t next_ = 0;
};

class Sink : public ComObject<Sink, DualImpl<ej::ITranslationSink>> {
 public:
  std::vector<std::u16string> sentences;
  HRESULT WriteCharacters(BSTR data) override {
    // The length comes from the BSTR itself, so a zero character inside does not cut the sentence
    // short.
    sentences.emplace_back(data, SysStringLen(data));
    return S_OK;
  }
};

// Roff requests and escapes out, text kept.
std::string StripRoff(const std::string& page) {
  std::string out;
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    std::string line = page.substr(start, end - start);
    // Skips the line end; after a last line without one this lies past the size and ends the loop.
    start = end + 1;
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
      // Headings and paragraph requests end a block; their own text (".SH NAME") is kept.
      const std::size_t space = line.find(' ');
      if (line.starts_with(".SH") || line.starts_with(".SS")) {
        out += "\n";
        if (space != std::string::npos) out += line.substr(space + 1) + "\n";
      } else if (line.starts_with(".PP") || line.starts_with(".P") || line.starts_with(".LP") ||
                 line.starts_with(".TP") || line.starts_with(".IP")) {
        // The paragraph requests are tested before .B and .I, since ".IP" also starts with ".I"
        // and its tag would otherwise be kept as text.
        out += "\n";
      } else if ((line.starts_with(".B") || line.starts_with(".I")) && space != std::string::npos) {
        // ".B ls" and ".BR ls" both leave "ls", which goes on to the escape handling below.
        line = line.substr(space + 1);
      } else {
        continue;
      }
      // Heading and paragraph lines still hold their request here and are already dealt with, so
      // they stop.
      if (line.empty() || line[0] == '.') continue;
    }
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\\' || i + 1 >= line.size()) {
        text += line[i];
        continue;
      }
      const char e = line[++i];
      if (e == 'f' && i + 1 < line.size()) {
        // One letter names the font: "\fBls\fR" becomes "ls".
        ++i;  // font change
      } else if (e == '(' && i + 2 < line.size()) {
        // Named characters have two letters after the bracket: "\(bu" becomes one "?".
        i += 2;
        text += '?';
      } else if (e == '-' || e == 'e') {
        text += e == '-' ? '-' : '\\';
      } else if (e == '&' || e == '"') {
        // A backslash and double quote start a comment, so the rest of the line is dropped; "\&"
        // leaves nothing.
        if (e == '"') break;
      } else {
        text += e;
      }
    }
    out += text + "\n";
  }
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadGzip(const std::filesystem::path& path) {
  std::string out;
  const std::string command = "zcat '" + path.string() + "' 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

const std::u16string& Corpus() {
  static const std::u16string text = [] {
    std::string all;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
    // Directory order is not specified; sorting keeps the text, and below the choice of pages, the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) all += ReadFile(f) + "\n\n";
    std::vector<std::filesystem::path> pages;
    std::error_code ec;
    // With ec a missing directory gives no pages and the text is the licences alone; the licence
    // directory has no such fallback and throws.
    for (const auto& e : std::filesystem::directory_iterator("/usr/share/man/man1", ec)) {
      if (e.path().extension() == ".gz") pages.push_back(e.path());
    }
    std::sort(pages.begin(), pages.end());
    // Every 20th page keeps the text at a few megabytes.
    for (std::size_t i = 0; i < pages.size(); i += 20) all += StripRoff(ReadGzip(pages[i])) + "\n\n";
    return platform::text::Utf8ToUtf16(all);
  }();
  return text;
}

std::size_t Words(const std::u16string& text) {
  std::size_t words = 0;
  bool inWord = false;
  for (char16_t c : text) {
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    const bool space = c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
    if (space) {
      inWord = false;
    } else if (letter && !inWord) {
      // Punctuation neither starts nor ends a word: "don't" and "read-only" count one each, "--"
      // none.
      inWord = true;
      ++words;
    }
  }
  return words;
}

std::vector<std::u16string> Split(const std::u16string& text) {
  auto source = Source::create(text);
  auto sink = Sink::create();
  ej::TSEJBTranslator translator(source.get(), sink.get(), nullptr, {});
  translator.Run();
  return std::move(sink->sentences);
}

void PrintSamples(const std::vector<std::u16string>& sentences) {
  std::u16string joined;
  std::vector<std::size_t> ends;
  for (const auto& s : sentences) {
    joined += s;
    ends.push_back(joined.size());
  }
  auto oneLine = [](std::u16string s) {
    for (char16_t& c : s) {
      if (c == u'\r') c = u' ';
      if (c == u'\n') c = u'/';
    }
    return platform::text::Utf16ToUtf8(s);
  };
  for (int k = 0; k < 30; ++k) {
    // Spreads k = 0 to 29 from the first end to the last: with 59 sentences the index is 58 * k /
    // 29, every second one.
    const std::size_t at = ends[(ends.size() - 1) * static_cast<std::size_t>(k) / 29];
    const std::size_t from = at >= 60 ? at - 60 : 0;
    std::cout << k + 1 << ". " << oneLine(joined.substr(from, at - from)) << " | "
              << oneLine(joined.substr(at, 40)) << "\n";
  }
}

void BM_SentencesOfLicencesAndManPages(benchmark::State& state) {
  const std::u16string& text = Corpus();
  std::size_t sentences = 0;
  for (auto _ : state) {
    sentences = Split(text).size();
    benchmark::DoNotOptimize(sentences);
  }
  const double words = static_cast<double>(Words(text));
  state.counters["text_units"] = static_cast<double>(text.size());
  state.counters["words"] = words;
  state.counters["sentences"] = static_cast<double>(sentences);
  state.counters["sentences_per_1000_words"] = 1000.0 * static_cast<double>(sentences) / words;
  // The count is that of one pass; this flag multiplies it by the iterations before dividing by
  // the time.
  state.counters["sentences_per_s"] =
      benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsIterationInvariantRate);
  if (std::getenv("QUOREL_SENTENCE_SAMPLES")) PrintSamples(Split(text));
}

}  // namespace

BENCHMARK(BM_SentencesOfLicencesAndManPages)->Unit(benchmark::kMillisecond)->Iterations(2);
