/*
 * Lays out an assembled grammar as five byte arrays in memory and then writes them to disk. Symbol
 * records are chained by a hash of the name, and an index holds the chain heads followed by the
 * record offset of each id. Rules get fixed-size index entries, chained through a table of heads
 * that is addressed by the symbol id of the rule name. Building the arrays touches no file, so
 * SaveGrammarFiles is the step that can report a failure.
 */
#include "tools/classic-rule-asm/grammar_files.h"

#include <fstream>

#include "classic/transfer/rules/rom_files.h"

namespace classic {

namespace {

// High byte first: 0x012345 becomes 01 23 45. Bits above the 24th are dropped, so offsets must fit
// in three bytes.
void Put24(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// Low byte first, the opposite of Put24: 0x1234 becomes 34 12.
void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

GrammarFiles MakeGrammarFiles(const AssembledGrammar& grammar) {
  GrammarFiles files;
  std::vector<std::uint32_t> heads(256, kNoOffset);
  // The last record of each chain, kept so that a new record can be linked without walking the
  // chain.
  std::vector<std::uint32_t> lastOfChain(256, kNoOffset);
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint8_t>& store = files.fullword;
  for (std::size_t id = 0; id < grammar.symbols.size(); ++id) {
    const std::string& name = grammar.symbols[id];
    // The hash is the sum of the name's bytes modulo 256: "AB" gives 65 + 66 = 131. The bytes are
    // taken as unsigned, so those above 0x7F add a positive amount.
    unsigned hash = 0;
    for (unsigned char c : name) hash += c;
    hash %= 256;
    const auto offset = static_cast<std::uint32_t>(store.size());
    offsets.push_back(offset);
    // A record is the id (2 bytes, high first), the link to the next record (3 bytes), the name
    // and a zero byte. "AB" takes 2 + 3 + 2 + 1 = 8 bytes.
    store.push_back(static_cast<std::uint8_t>(id >> 8));
    store.push_back(static_cast<std::uint8_t>(id));
    Put24(store, kNoOffset);
    store.insert(store.end(), name.begin(), name.end());
    store.push_back(0);
    if (heads[hash] == kNoOffset) {
      heads[hash] = offset;
    } else {
      // The link of the previous record, at bytes 2 to 4, now points here, so a chain runs in id
      // order. These patches write plain bytes and must come before the store is scrambled.
      const std::uint32_t last = lastOfChain[hash];
      store[last + 2] = static_cast<std::uint8_t>(offset >> 16);
      store[last + 3] = static_cast<std::uint8_t>(offset >> 8);
      store[last + 4] = static_cast<std::uint8_t>(offset);
    }
    lastOfChain[hash] = offset;
  }
  // The 256 heads take 768 bytes, so the record offset of symbol n stands at 768 + 3 * n.
  for (std::uint32_t h : heads) Put24(files.fwdInd, h);
  for (std::uint32_t o : offsets) Put24(files.fwdInd, o);
  // The same complement makes and undoes the scramble.
  Unscramble(store);

  files.grom = grammar.code;
  std::vector<std::uint16_t> chainHeads(RuleImage::kHeads, 0xFFFF);
  for (std::size_t e = 0; e < grammar.rules.size(); ++e) {
    std::uint16_t id = 0;
    for (std::size_t s = 0; s < grammar.symbols.size(); ++s)
      if (grammar.symbols[s] == grammar.rules[e].name) id = static_cast<std::uint16_t>(s);
    // An entry has 8 bytes: symbol id, the previous entry of the same slot, and the code offset,
    // all low byte first. A new entry becomes the head, so a chain runs from the latest rule to
    // the earliest. The slot is the low 12 bits of the id: ids 5 and 4101 share slot 5, and 0xFFFF
    // ends a chain.
    PutLe16(files.gromInd, id);
    PutLe16(files.gromInd, chainHeads[id & 0xFFF]);
    const std::uint32_t offset = grammar.rules[e].offset;
    for (int shift = 0; shift < 32; shift += 8)
      files.gromInd.push_back(static_cast<std::uint8_t>(offset >> shift));
    chainHeads[id & 0xFFF] = static_cast<std::uint16_t>(e);
  }
  for (std::uint16_t h : chainHeads) PutLe16(files.gromHash, h);
  return files;
}

bool SaveGrammarFiles(const GrammarFiles& files, const std::string& directory, std::string& reason) {
  const std::pair<const char*, const std::vector<std::uint8_t>*> all[] = {{"FWD_IND.ROM", &files.fwdInd},
                                                                          {"FULLWORD.ROM", &files.fullword},
                                                                          {"GROM.ROM", &files.grom},
                                                                          {"GROMHASH.ROM", &files.gromHash},
                                                                          {"GROMIND.ROM", &files.gromInd}};
  for (const auto& [name, bytes] : all) {
    std::ofstream out(directory + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // A file that could not be opened is caught here too, because writing to a failed stream
    // leaves it failed. The files before it in the list have been replaced by then.
    if (!out) {
      reason = std::string("cannot write ") + directory + name;
      return false;
    }
  }
  return true;
}

}  // namespace classic
