// The 32-bit pipeline token and the operations every stage uses on it.
//
// Layout: bits 9-31 a serial number stamped by the translator's TokenFactory (it keys the token
// stores), bit 8 set for a single-byte token whose byte is bits 0-7, otherwise bits 0-7 hold the
// token's kind. Tokens are plain values: copy, queue and compare them freely.
#pragma once

#include <cstdint>

#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

using Token = std::uint32_t;

/// The no-token value (all serial bits set, kind Bad): the initial value of a token slot.
inline constexpr Token kNoToken = 0xFFFFFE00u;

inline constexpr Token kSingleByteBit = 0x100u;

/// The kind as every stage reads it: a single-byte token is of kind Byte whatever its byte.
constexpr int TokenKindOf(Token t) { return (t & kSingleByteBit) ? tk::Byte : static_cast<int>(t & 0xFFu); }

constexpr std::uint32_t SerialOf(Token t) { return t >> 9; }

/// The byte of a single-byte token (meaningless for other tokens).
constexpr unsigned char ByteOf(Token t) { return static_cast<unsigned char>(t & 0xFFu); }

constexpr bool IsSingleByteToken(Token t) { return (t & kSingleByteBit) != 0; }

/// A slot holds a token when it is a single-byte token or its kind is not Bad.
constexpr bool HoldsToken(Token t) { return (t & 0x1FFu) != 0; }

/// Empties a slot: kind Bad, serial kept.
constexpr Token EmptiedToken(Token t) { return t & ~Token{0x1FFu}; }

/// The same token (same serial) with another kind; a single-byte token loses its byte.
constexpr Token WithKind(Token t, int kind) {
  return (t & ~Token{0x1FFu}) | (kind == tk::Byte ? kSingleByteBit : (static_cast<Token>(kind) & 0xFFu));
}

/// Composes a token value; only the factory and tests need this.
constexpr Token MakeToken(std::uint32_t serial, int kind, unsigned char byte = 0) {
  return (serial << 9) | (kind == tk::Byte ? (kSingleByteBit | byte) : (static_cast<Token>(kind) & 0xFFu));
}

}  // namespace ej
