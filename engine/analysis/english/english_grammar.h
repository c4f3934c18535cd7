// The English grammar compiled from data/grammar and built into the program.
#pragma once

#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {

/// The built-in grammar, read from its embedded blob on first use.
const CompiledGrammar& EnglishGrammar();

/// Installs the built-in grammar for the process (InstallGrammar).
void InstallEnglishGrammar();

}  // namespace ej
