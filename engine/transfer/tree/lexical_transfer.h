// Lexical transfer: the transfer tree built from the chosen analysis, each dictionary word given
// its Japanese paraphrase, and spans that stay English given their words in braces.
#pragma once

#include <string>
#include <string_view>

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej {

/// The marker that asks for the word as written in the sentence in place of a translation.
inline constexpr std::string_view kSurfaceFormMarker = "zxqUSE_SURFACE_FORM";

/// Japanese part-of-speech codes that lexical transfer hands out.
namespace jp_pos {
inline constexpr int kAdverbWithNi = 49;
inline constexpr int kNoun = 134;
inline constexpr int kAdjective = 136;
inline constexpr int kSuruVerb = 194;
}  // namespace jp_pos

/// The tree of the chart's first top-level edge with English spans applied; null without one.
ParseNode* BuildParseTree(TransferChart& chart, ParseNodePool& pool = ProcessParseNodePool());

/// The subtree of one edge, built from its first derivation.
ParseNode* BuildParseNode(TransferChart& chart, const void* edge,
                          ParseNodePool& pool = ProcessParseNodePool());

/// Chooses between the edge's paraphrase and the span's preferred reading, and applies it.
void ChooseParaphrase(ParseNode& node, const FinePOS_EX& finePos, const Paraphrase_EX& paraphrase,
                      TransferChart& chart);

/// Sets the node's text, Japanese part of speech and second text from a paraphrase.
void ApplyParaphrase(ParseNode& node, const Paraphrase_EX& paraphrase, const TransferSentence& sentence);

/// A paraphrase text with the surface-form marker expanded: "{", the span's last word as
/// written, a blank when that word is all single-byte and text follows, "}", the rest.
std::string SurfaceFormText(std::string_view text, const ParseNode& node, const TransferSentence& sentence);

/// The text of a lexical node whose paraphrase is empty: its headword in braces, with "su-" for
/// a verb and "-ni" for an adverb.
void UntranslatedWordText(ParseNode& node);

/// Gives every span kept in English its words in braces, on the node ShowArts selects.
void KeepEnglishSpans(ParseNode* tree, const TransferSentence& sentence,
                      ParseNodePool& pool = ProcessParseNodePool());

}  // namespace ej
