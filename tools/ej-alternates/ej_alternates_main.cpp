// ej-alternates: what an editing client is offered for the words of translated sentences.
//
//   ej-alternates [--dictionary System.VLZs] [--count N] [--ids ID,ID,...] TABLE
//
// Translates the first N sentences (10 by default), or the rows named by --ids, of a table whose header
// begins with "id<TAB>level<TAB>english" in this process, and for every translated word asks the engine's
// alternate-word service, as a client would, for the other equivalents: the first one offered is
// the current one (marked "*"), phrases carry their particles, and the second one is also put into
// the word's form as the chosen inflection would put it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/pipeline/translators/tsejb_translator.h"
#include "engine/pipeline/translators/whole_text_source.h"
#include "engine/server/alternates/alternate_words_service.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/transfer/translator/eto_j_translator.h"
#include "engine/transfer/translator/install_eto_j_translator.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "platform/text/cp932.h"

namespace {

using namespace ej;

// Both starts count UTF-16 units from the beginning of the whole row, not of the word's sentence;
// WriteSentence adds the offsets. It also fills the fields by position, and since all eight share
// one type, a changed order would still compile.
struct Word {
  std::uint32_t dictId, dictWordLen, srcStart, srcLength, srcPos, trgStart, trgLength, trgPos;
};

// Copies a one-dimensional array of VT_UI4 whose lower bound is 0. A VARIANT of another type, or
// one with a null array, gives an empty column.
std::vector<std::uint32_t> Column(const VARIANT& v) {
  std::vector<std::uint32_t> out;
  if (v.vt != (VT_ARRAY | VT_UI4) || !v.parray) return out;
  // Stays -1 if the bound cannot be read, so the loop then runs zero times.
  LONG upper = -1;
  SafeArrayGetUBound(v.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    std::uint32_t n = 0;
    SafeArrayGetElement(v.parray, &i, &n);
    out.push_back(n);
  }
  return out;
}

// Keeps each sentence's text and word arrays.
class WordSink : public ComObject<WordSink, DualImpl<ITranslationSink>, DualImpl<IFancyTranslationSink>> {
 public:
  using DispatchVia = ITranslationSink;
  std::u16string text;
  std::vector<Word> words;
  // Source units consumed by the sentences already written, which is where the next sentence
  // begins in the row.
  std::size_t sourceOffset = 0;
  HRESULT WriteCharacters(BSTR data) override {
    if (data) text.append(data, SysStringLen(data));
    return S_OK;
  }
  // Turns the parallel columns of one sentence into Word entries. The length of the dictId column
  // drives the loop, so the other columns must be at least as long.
  HRESULT WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength,
                        VARIANT srcPos, VARIANT, VARIANT trgStart, VARIANT trgLength, VARIANT trgPos, VARIANT,
                        INT consumed, BSTR output) override {
    const auto c0 = Column(dictId), c1 = Column(dictWordLen), c2 = Column(srcStart), c3 = Column(srcLength),
               c4 = Column(srcPos), c6 = Column(trgStart), c7 = Column(trgLength), c8 = Column(trgPos);
    // Taken before the output is appended, because the target starts count from the sentence's own
    // beginning. With 6 units already in text, a word at 2 gets trgStart 8.
    const std::size_t base = text.size();
    for (std::size_t i = 0; i < c0.size(); ++i) {
      words.push_back({c0[i], c1[i], static_cast<std::uint32_t>(sourceOffset + c2[i]), c3[i], c4[i],
                       static_cast<std::uint32_t>(base + c6[i]), c7[i], c8[i]});
    }
    // Moves on only after this sentence's words are placed. If the first sentence consumes 18
    // units, a word at 3 in the second gets srcStart 21.
    sourceOffset += static_cast<std::size_t>(consumed);
    return WriteCharacters(output);
  }
};

std::string Utf8(std::u16string_view s) { return platform::text::Utf16ToUtf8(s); }

// Returns exit code 2 for a bad command line; an unreadable table or dictionary gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: ej-alternates [--dictionary System.VLZs] [--count N] [--ids ID,ID,...] TABLE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dictionary = QUOREL_SYSTEM_DICTIONARY;
  std::string input;
  int count = 10;
  std::string ids;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value fails the i + 1 test, matches no later branch because
    // of its leading dash, and ends in Usage.
    if (a == "--dictionary" && i + 1 < argc) {
      dictionary = argv[++i];
    } else if (a == "--count" && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else if (a == "--ids" && i + 1 < argc) {
      // The commas at both ends let the search below match whole ids: ",12," is not found in
      // ",112,7,".
      ids = "," + std::string(argv[++i]) + ",";
    } else if (!a.empty() && a[0] != '-') {
      input = a;
    } else {
      return Usage();
    }
  }
  if (input.empty()) return Usage();
  std::ifstream in(input);
  if (!in) {
    std::fprintf(stderr, "ej-alternates: cannot read %s\n", input.c_str());
    return 1;
  }

  TranslationSettings settings;
  const int fd = open(dictionary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "ej-alternates: cannot open %s\n", dictionary.c_str());
    return 1;
  }
  settings.dictionaries.push_back(OpenCompiledDictionary(fd));
  InstallEtoJTranslator();
  auto prefs = TranslationPreferences::create();
  // The alternate-word calls take prefs rather than settings, so the dictionary is named a second
  // time here, as a file URL.
  prefs->SetPreference(Bstr::FromUtf8("Dictionary_0").Get(), Bstr::FromUtf8("file:///" + dictionary).Get());

  std::string line;
  std::getline(in, line);  // the header
  // A count of 0, which atoi also gives for text that is not a number, ends the loop before the
  // first row, even with --ids.
  for (int row = 0; row < count && std::getline(in, line);) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    // Empty cells in the middle keep their place, but an empty last one is not produced:
    // "7<TAB>2<TAB>" gives two fields and the row is skipped.
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 3) continue;
    if (!ids.empty() && ids.find("," + fields[0] + ",") == std::string::npos) continue;
    // With --ids the row counter stands still, so the whole table is searched. Rows skipped above
    // do not count towards --count either.
    if (ids.empty()) ++row;
    const std::u16string english = platform::text::Utf8ToUtf16(fields[2]);
    auto source = WholeTextSource::create();
    source->SetText(english);
    // A new sink for each row starts text and sourceOffset at zero, which keeps the word positions
    // relative to this row.
    auto sink = WordSink::create();
    // Declared before the translator that points to it, so it is destroyed after it. Both links
    // below must be made before Run.
    EtoJTranslator stage;
    TSEJBTranslator translator(source.get(), sink.get(), nullptr, settings);
    translator.SetEtoJTranslator(&stage);
    stage.SetUnknownWords(&translator.unknown_words());
    translator.Run();
    std::printf("%s\t%s\t%s\n", fields[0].c_str(), fields[2].c_str(), Utf8(sink->text).c_str());
    for (const Word& w : sink->words) {
      // Drops a word whose span ends beyond either text; substr would throw on a start past the
      // end.
      if (w.srcStart + w.srcLength > english.size() || w.trgStart + w.trgLength > sink->text.size()) continue;
      const std::u16string src = english.substr(w.srcStart, w.srcLength);
      const std::u16string trg = sink->text.substr(w.trgStart, w.trgLength);
      const Bstr srcWord(src), trgWord(trg);
      const AlternateWordsRequest request{srcWord.Get(), w.srcPos, trgWord.Get(), w.trgPos, w.dictWordLen};
      std::string offered;
      // Held to the end of this word's iteration, so it covers both the lookup and the inflection
      // call, and is released before the next word.
      TranslationCoreGuard core;
      AlternateWordsResult found;
      try {
        found = AlternateWordsCore(prefs.as<ITranslationPreferences>().get(), request);
      } catch (...) {
        // found is still empty here, so the list and the chosen form are skipped and the word's
        // line is printed with this note.
        offered = " (the request failed)";
      }
      const std::vector<CollectedAlternative>& alternatives = found.alternatives;
      for (std::size_t i = 0; i < alternatives.size(); ++i) {
        const CollectedAlternative& a = alternatives[i];
        offered += i == 0 ? " *" : " | ";
        offered += Utf8(a.text);
        if (!a.phrase.empty()) offered += " (" + Utf8(a.phrase) + ")";
      }
      std::string chosen;
      // Index 1 is requested below, which needs at least two alternatives.
      if (alternatives.size() > 1) {
        BSTR text = nullptr;
        UINT pos = 0, length = 0, id = 0;
        if (SUCCEEDED(GenerateChosenInflectionFor(prefs.as<ITranslationPreferences>().get(), request, 1,
                                                  &text, &pos, &length, &id))) {
          chosen = "  => " + Utf8(std::u16string_view(text ? text : u"", SysStringLen(text)));
        }
        // Runs whether or not the call succeeded; SysFreeString accepts null.
        SysFreeString(text);
      }
      std::printf("  %s -> %s [pos %u, len %u]:%s%s\n", Utf8(src).c_str(), Utf8(trg).c_str(), w.trgPos,
                  w.dictWordLen, offered.c_str(), chosen.c_str());
    }
  }
  return 0;
}
