// The Japanese text of a sentence read off its transfer tree, with the output range of every
// node, and the settings that decide how proper nouns and politeness come out.
#pragma once

#include <cstdint>
#include <string>

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej {

/// Politeness codes.
inline constexpr std::int32_t kPolitenessDa = 21;
inline constexpr std::int32_t kPolitenessDesu = 22;
inline constexpr std::int32_t kPolitenessDearu = 23;

/// ProperNouns codes.
inline constexpr int kProperNounsEnglish = 11;
inline constexpr int kProperNounsJapanese = 12;
inline constexpr int kProperNounsJapEng = 13;

/// Sets ProperNounEnglish and ProperNounJapanese from a ProperNouns code; other codes change
/// nothing. Both are initially set.
void SetProperNounMode(int code);
bool ProperNounEnglish();
bool ProperNounJapanese();

/// The politeness code (initially 23, Dearu); any value is stored.
void SetPolitenessMode(std::int32_t code);
std::int32_t GetPolitenessMode();

/// The grammar code of the node that holds an English span's output range.
inline constexpr std::int32_t kEnglishSpanNodeCode = 37;  // RAWCAPSEQ

/// Generates the sentence's text into the calling thread's output buffer and returns it; every
/// node gets its targetStart and targetEnd. Romaji still pending at the end is flushed.
std::string GenerateSentenceText(ParseNode* tree, const TransferSentence& sentence,
                                 ParseNodePool& pool = ProcessParseNodePool());

}  // namespace ej
