// lexicon-import: turns EDICT and WordNet into English-to-Japanese lexicon source.
//   lexicon-import --edict <edict> --wordnet <dir> [--ipadic <dir>] [--freedict <file>]
//                  [--enamdict <file>] [--core <core.lex>]... -o <out.lex>
// --ipadic names the IPADIC sources (mecab-ipadic's CSV files) whose word costs say how common a
// Japanese word is; without it every word counts as one of average frequency. --freedict names
// a second English-Japanese dictionary (dict-freedict-eng-jpn's dictd file) whose agreement with
// EDICT ranks a rendering up. --enamdict names the dictionary of proper names whose Western
// names IPADIC confirms become nouns in katakana (needs --ipadic).
// The output is written to <out>.part and renamed, so a failed run leaves no half file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "lexicon/core_coverage.h"
#include "lexicon/edict_file.h"
#include "lexicon/edict_inversion.h"
#include "lexicon/freedict.h"
#include "lexicon/lex_emitter.h"
#include "lexicon/person_names.h"
#include "lexicon/word_costs.h"
#include "lexicon/wordnet.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string edict, wordnet_dir, ipadic_dir, freedict_path, enamdict_path, output;
  std::vector<std::string> core;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 < argc && a == "--edict")
      edict = argv[++i];
    else if (i + 1 < argc && a == "--wordnet")
      wordnet_dir = argv[++i];
    else if (i + 1 < argc && a == "--ipadic")
      ipadic_dir = argv[++i];
    else if (i + 1 < argc && a == "--freedict")
      freedict_path = argv[++i];
    else if (i + 1 < argc && a == "--enamdict")
      enamdict_path = argv[++i];
    else if (i + 1 < argc && a == "--core")
      core.push_back(argv[++i]);
    else if (i + 1 < argc && a == "-o")
      output = argv[++i];
    else {
      std::cerr << "usage: lexicon-import --edict <file> --wordnet <dir> [--ipadic <dir>] [--freedict "
                   "<file>] [--enamdict <file>] [--core <file.lex>]... "
                   "-o <out.lex>\n";
      return 2;
    }
  }
  if (edict.empty() || wordnet_dir.empty() || output.empty()) {
    std::cerr << "usage: lexicon-import --edict <file> --wordnet <dir> [--ipadic <dir>] [--freedict <file>] "
                 "[--enamdict <file>] [--core <file.lex>]... "
                 "-o <out.lex>\n";
    return 2;
  }
  std::string error;
  auto wordnet = lexicon::WordNet::Load(wordnet_dir, error);
  if (!wordnet) {
    std::cerr << error << "\n";
    return 1;
  }
  std::optional<lexicon::WordCosts> costs;
  if (!ipadic_dir.empty()) {
    costs = lexicon::WordCosts::Load(ipadic_dir, error);
    if (!costs) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  std::optional<lexicon::FreeDict> freedict;
  if (!freedict_path.empty()) {
    freedict = lexicon::FreeDict::Load(freedict_path, error);
    if (!freedict) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  std::optional<lexicon::PersonNames> names;
  if (!enamdict_path.empty()) {
    if (!costs) {
      std::cerr << "--enamdict needs --ipadic: a name is taken only where IPADIC agrees\n";
      return 2;
    }
    names = lexicon::PersonNames::Load(enamdict_path, error);
    if (!names) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  lexicon::CoreCoverage coverage;
  for (const auto& path : core) {
    std::string text;
    if (!ReadFile(path, text)) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    std::vector<std::string> errors;
    coverage.AddSource(text, errors);
    for (const auto& e : errors) std::cerr << path << ":" << e << "\n";
    if (!errors.empty()) return 1;
  }
  std::string edict_text;
  if (!ReadFile(edict, edict_text)) {
    std::cerr << edict << ": cannot be read\n";
    return 1;
  }
  lexicon::EdictInversion inversion(*wordnet, &lexicon::StorableJapanese, costs ? &*costs : nullptr,
                                    freedict ? &*freedict : nullptr);
  auto file_counts = lexicon::ReadEdict(edict_text, [&](const lexicon::EdictEntry& e) { inversion.Add(e); });
  // Twice the choices a reading keeps, so that transitive and intransitive readings of a verb
  // can each find theirs.
  lexicon::EnglishLexicon lex = inversion.Finish(6);
  lexicon::NameMergeCounts name_counts;
  if (names) {
    name_counts =
        names->MergeInto(lex, *costs, freedict ? &*freedict : nullptr, [&](const std::string& headword) {
          for (auto f :
               {lexicon::Family::kNoun, lexicon::Family::kVerb, lexicon::Family::kAdj, lexicon::Family::kAdv})
            if (coverage.Covers(headword, f)) return true;
          return false;
        });
  }

  const std::string temp = output + ".part";
  lexicon::EmitCounts counts;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "# Generated from EDICT (EDRDG, CC BY-SA 3.0) and WordNet 3.0 (Princeton University).\n"
        << "# Built on each machine and never committed.\n";
    counts = lexicon::EmitLexicon(lex, *wordnet, coverage, out);
    out.flush();
    if (!out) {
      std::cerr << temp << ": cannot be written\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot be replaced\n";
    std::remove(temp.c_str());
    return 1;
  }
  std::cout << "edict: " << file_counts.lines << " lines, " << file_counts.entries << " entries, "
            << file_counts.undecodable << " undecodable; " << inversion.Counts().glosses << " glosses taken, "
            << inversion.Counts().not_mapped << " Japanese not storable, " << inversion.Counts().dropped
            << " no reader expects; ipadic: " << (costs ? costs->Size() : 0)
            << " words; freedict: " << (freedict ? freedict->Size() : 0)
            << " renderings; enamdict: " << name_counts.added << " names added, " << name_counts.replaced
            << " replaced, " << name_counts.skipped << " left out\n"
            << "lexicon: " << counts.headwords << " headwords, " << counts.readings << " readings, "
            << counts.conjugated << " conjugated forms, " << counts.paraphrases << " paraphrases; "
            << counts.left_to_core << " readings left to the core, " << counts.unexpected
            << " trimmed as unexpected\n";
  return 0;
}
