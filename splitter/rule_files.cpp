#include "splitter/rule_files.h"

#include <fstream>
#include <iterator>
#include <new>
#include <string>

namespace splitter {
namespace {

// One read of the original line buffer: at most 1023 bytes, up to and including a line feed.
constexpr size_t kPieceLimit = 1023;

struct RuleFile {
  unsigned bit;
  const char* name;
  bool abbreviations;
};

constexpr RuleFile kRuleFiles[] = {
    {kEnglishDelimiters, "Delimiter_Eng.txt", false},
    {kJapaneseDelimiters, "Delimiter_Jpn.txt", false},
    {kEnglishAbbrevs, "Abbrev_Eng.txt", true},
    {kJapaneseAbbrevs, "Abbrev_Jpn.txt", true},
};

// Text-mode reading: a carriage return directly before a line feed is dropped.
std::string dropCarriageReturns(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out.push_back(bytes[i]);
  }
  return out;
}

// Adds one line; false only when memory ran out.
bool addLine(std::string_view line, bool abbreviations, SplitterTables& tables) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.substr(0, 2) == "//") return true;
  if (line.substr(0, 4) == "CRLF") line = "\r\n";
  // The tables stop at a NUL as the original C strings did; an entry left empty is skipped, as
  // an empty delimiter would match everywhere without consuming anything.
  const auto nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  if (line.empty()) return true;
  const int r = abbreviations ? tables.abbrevs.add(line, true) : tables.delimiters.add(line);
  return r != kOutOfMemory;
}

}  // namespace

bool loadRuleText(std::string_view bytes, bool abbreviations, SplitterTables& tables) {
  std::string text;
  try {
    text = dropCarriageReturns(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t n = rest.find('\n');
    n = n == std::string_view::npos ? rest.size() : n + 1;
    if (n > kPieceLimit) n = kPieceLimit;
    if (!addLine(rest.substr(0, n), abbreviations, tables)) return false;
    rest.remove_prefix(n);
  }
  return true;
}

bool loadRuleFiles(const std::filesystem::path& folder, unsigned mask, SplitterTables& tables) {
  for (const auto& file : kRuleFiles) {
    if (!(mask & file.bit)) continue;
    std::ifstream in(folder / file.name, std::ios::binary);
    if (!in) continue;  // a missing file is not an error
    std::string bytes;
    try {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (!loadRuleText(bytes, file.abbreviations, tables)) return false;
  }
  tables.abbrevs.sync(tables.delimiters);
  return true;
}

}  // namespace splitter
