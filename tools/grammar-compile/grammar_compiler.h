// The grammar compiler: readable grammar sources (features and slot types, the semantic class
// hierarchy, rules with their Japanese side) into the compiled grammar the analysis reads.
#pragma once

#include <string>
#include <vector>

#include "engine/analysis/rules/compiled_grammar.h"

namespace ej::grammarc {

struct SourceFile {
  std::string name;
  std::string text;
};

struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
  bool error = true;
  /// "file:line: error: message".
  std::string Text() const;
};

/// Where a printed line number comes from.
struct LineOrigin {
  std::uint16_t printedLine = 0;
  std::string file;
  int line = 0;
};

struct CompileResult {
  CompiledGrammar grammar;
  std::vector<Diagnostic> diagnostics;
  std::vector<LineOrigin> lineMap;  // one per grammar line, by line index
  bool ok = false;
};

/// Compiles the sources as one text, in the order given. Files are told apart by their
/// directives, not their names: `type`/`spare`/`slots`/`extra-free` declare features and slot
/// types, `class` the hierarchy, `rule` the grammar lines. A grammar without `type` declarations
/// for every slot type is an error.
CompileResult CompileGrammar(const std::vector<SourceFile>& sources);

/// A readable listing of everything a grammar holds (rules by number with their children,
/// index records, pair lists, lines with elements and conversions).
std::string DumpGrammar(const CompiledGrammar& grammar);

/// Reads the files named; a file that cannot be read gives a diagnostic.
std::vector<SourceFile> ReadSources(const std::vector<std::string>& paths,
                                    std::vector<Diagnostic>& diagnostics);

}  // namespace ej::grammarc
