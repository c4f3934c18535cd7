/*
 * Gathers English text from the machine's licence files and gzipped manual pages, and cuts text
 * into sentences and words. MachineEnglishTexts takes licences as they are and sends each chosen
 * page through ReadGzip and StripTroff, which drops most request lines and hands what is left to
 * StripEscapes. ProseSentences counts words with RunningWords, so its minimum follows the same
 * splitting that callers get. Nothing is kept between calls, and paths are sorted before the
 * choice, so the same files give the same texts in the same order.
 */
#include "engine/lookup/corpus/english_prose.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ej::prose {
namespace {

namespace fs = std::filesystem;

std::string ReadPlain(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// gzread returns 0 at the end and a negative number on an error, and both end the loop: a damaged
// file gives the text read up to the damage, one that cannot be opened gives an empty string.
std::string ReadGzip(const fs::path& path) {
  std::string out;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  char buffer[16384];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  gzclose(file);
  return out;
}

// Bytes from 0x80 up count as part of a word, so that a UTF-8 letter is not trimmed off.
// RunningWords then drops "café" whole instead of keeping "caf".
bool IsWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u >= 0x80;
}

bool HasAlnum(const std::string& w) {
  return std::any_of(w.begin(), w.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && IsWordByte(c);
  });
}

bool AllAscii(const std::string& w) {
  return std::all_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Removes the escapes of one line of troff text.
std::string StripEscapes(const std::string& line) {
  // Each case leaves i on the last byte of its escape, since the loop's ++i steps past it: for
  // \f(CW, i goes from the f by 3 to the W. An escape cut off by the end of the line puts i past
  // the end, which stops the loop.
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '\\' || i + 1 >= line.size()) {
      out += c;
      continue;
    }
    const char e = line[++i];
    switch (e) {
      case 'f':  // font: \fB, \f(CW, \f[...]
        if (i + 1 < line.size() && line[i + 1] == '(') {
          i += 3;
        } else if (i + 1 < line.size() && line[i + 1] == '[') {
          i = line.find(']', i);
          // Without this, ++i would wrap npos round to 0 and the line would be read again from its
          // start.
          if (i == std::string::npos) i = line.size();
        } else {
          ++i;
        }
        break;
      case '(':  // special character \(xx
        i += 2;
        // A blank stands in for the character, so that the words on either side of a dash do not
        // run together.
        out += ' ';
        break;
      case '[':
        i = line.find(']', i);
        if (i == std::string::npos) i = line.size();
        out += ' ';
        break;
      case '*':  // string: \*x, \*(xx, \*[...]
        if (i + 1 < line.size() && line[i + 1] == '(') {
          i += 3;
        } else if (i + 1 < line.size() && line[i + 1] == '[') {
          i = line.find(']', i);
          if (i == std::string::npos) i = line.size();
        } else {
          ++i;
        }
        break;
      case 's':  // size: \s0, \s-1, \s+2
        if (i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == '+')) ++i;
        while (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))) ++i;
        break;
      case '-':
        out += '-';
        break;
      case 'e':
        out += '\\';
        break;
      case ' ':
      case '~':
        out += ' ';
        break;
      case '"':  // comment to the end of the line
        return out;
      default:  // \&, \|, \^, \c, \%, ...
        break;
    }
  }
  return out;
}

}  // namespace

// Keeps one output line for each text line and each listed macro. For ".SH NAME" the name read is
// SH and the line becomes "NAME"; a comment line reads as an unlisted name and is dropped like
// other requests.
std::string StripTroff(const std::string& source) {
  std::string out;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
      std::istringstream request(line.substr(1));
      std::string name;
      request >> name;
      static const char* kTextMacros[] = {"SH", "SS", "B", "I", "BR", "IR", "RB", "RI", "BI", "IB", "SM"};
      if (std::find_if(std::begin(kTextMacros), std::end(kTextMacros),
                       [&](const char* m) { return name == m; }) == std::end(kTextMacros)) {
        continue;
      }
      std::string rest;
      std::getline(request, rest);
      // For a macro without arguments find_first_not_of gives npos, which erases the whole string
      // and leaves an empty line.
      rest.erase(0, rest.find_first_not_of(' '));
      rest.erase(std::remove(rest.begin(), rest.end(), '"'), rest.end());
      line = rest;
    }
    out += StripEscapes(line);
    out += '\n';
  }
  return out;
}

std::vector<std::string> MachineEnglishTexts(std::size_t manualPages) {
  std::vector<std::string> texts;
  std::error_code ec;
  std::vector<fs::path> licences;
  // With an error code passed, a missing directory gives an empty range instead of an exception.
  for (const auto& e : fs::directory_iterator("/usr/share/common-licenses", ec)) {
    if (e.is_regular_file()) licences.push_back(e.path());
  }
  std::sort(licences.begin(), licences.end());
  for (const auto& p : licences) texts.push_back(ReadPlain(p));
  std::vector<fs::path> pages;
  for (const char* dir : {"/usr/share/man/man1", "/usr/share/man/man8"}) {
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      if (e.is_regular_file() && e.path().extension() == ".gz") pages.push_back(e.path());
    }
  }
  std::sort(pages.begin(), pages.end());
  // One page of each program: a program with hundreds of subcommand pages would otherwise fill
  // the sample with its option lists.
  std::vector<fs::path> firsts;
  std::string lastProgram;
  for (const fs::path& page : pages) {
    const std::string name = page.filename().string();
    // The name up to the first hyphen, underscore or period: git-add.1.gz and git-commit.1.gz both
    // give "git", and only the first is kept. The test looks at the previous page alone, so it
    // needs the sorted list.
    const std::string program = name.substr(0, name.find_first_of("-_."));
    if (program == lastProgram) continue;
    lastProgram = program;
    firsts.push_back(page);
  }
  pages = std::move(firsts);
  // Pages spread evenly over the sorted list, so that no family of pages (one program's many
  // subcommands) stands for the whole.
  if (manualPages == 0) pages.clear();
  if (pages.size() > manualPages) {
    std::vector<fs::path> spread;
    // For 4 of 10 pages this takes indexes 0, 2, 5 and 7. The list is longer than the number
    // wanted, so no index comes twice.
    for (std::size_t i = 0; i < manualPages; ++i) spread.push_back(pages[i * pages.size() / manualPages]);
    pages = std::move(spread);
  }
  for (const auto& p : pages) {
    std::string text = StripTroff(ReadGzip(p));
    // A page holding nothing but dropped requests, such as a .so line that points to another page,
    // ends up empty here, so fewer than manualPages pages may come back.
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

std::vector<std::string> RunningWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto emit = [&](std::string w) {
    if (!w.empty() && HasAlnum(w) && AllAscii(w)) words.push_back(std::move(w));
  };
  // Blanks and the characters the scanner always cuts at.
  auto separates = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == '/' || c == '[' || c == ']' ||
           c == '|' || c == '<' || c == '>';
  };
  while (i < n) {
    while (i < n && separates(text[i])) ++i;
    std::size_t j = i;
    while (j < n && !separates(text[j])) ++j;
    // An internet address is one token of the scanner, slashes and all.
    std::size_t blank = i;
    while (blank < n && !std::isspace(static_cast<unsigned char>(text[blank]))) ++blank;
    if (text.substr(i, blank - i).find("://") != std::string::npos) j = blank;
    std::string chunk = text.substr(i, j - i);
    i = j;
    std::size_t b = 0;
    while (b < chunk.size() && !IsWordByte(chunk[b])) ++b;
    std::size_t e = chunk.size();
    while (e > b && !IsWordByte(chunk[e - 1])) --e;
    std::string word = chunk.substr(b, e - b);
    // A word with an inner period keeps its final one (U.S., e.g.).
    if (e < chunk.size() && chunk[e] == '.' && word.find('.') != std::string::npos) word += '.';
    std::string ending;
    for (const char* clitic : {"'s", "n't"}) {
      const std::size_t len = std::char_traits<char>::length(clitic);
      // The word must be longer than the ending, so a bare "n't" is not split into an empty word
      // and itself.
      if (word.size() > len && word.compare(word.size() - len, len, clitic) == 0) {
        ending = clitic;
        word.resize(word.size() - len);
        break;
      }
    }
    emit(std::move(word));
    if (!ending.empty()) words.push_back(ending);
  }
  return words;
}

std::vector<std::string> ProseSentences(const std::string& text, std::size_t minimumWords) {
  std::vector<std::string> sentences;
  std::string flat;
  for (char c : text) flat += (c == '\n' || c == '\t') ? ' ' : c;
  std::size_t start = 0;
  for (std::size_t k = 0; k < flat.size(); ++k) {
    const char c = flat[k];
    // The mark must be followed by a blank or the end of the text, so the period in 3.14 does not
    // cut. Text after the last such mark is not returned.
    const bool end = (c == '.' || c == '?' || c == '!') && (k + 1 == flat.size() || flat[k + 1] == ' ');
    if (!end) continue;
    std::string s = flat.substr(start, k + 1 - start);
    // Moves on before the piece is judged, so that a rejected piece is not carried into the next
    // sentence.
    start = k + 1;
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    s = s.substr(first);
    std::string squeezed;
    for (char ch : s) {
      if (ch == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
      squeezed += ch;
    }
    // Split endings count as words of their own: "don't" adds two towards the minimum.
    if (RunningWords(squeezed).size() >= minimumWords && AllAscii(squeezed)) sentences.push_back(squeezed);
  }
  return sentences;
}

}  // namespace ej::prose
