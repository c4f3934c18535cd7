/*
 * Recognises a Japanese word's form by romanising it, cutting it at the dictionary length into
 * stem and tail, and offering the class's entries in both blocks to MatchConjugationEntry, which
 * keeps the best so far. The base form is then rebuilt from form 0 of the main block.
 * InflectToForm works the other way: it swaps the base stem change for the wanted form's through
 * ReplaceEnding and appends the ending. Positions are byte offsets, but cuts in mixed text are
 * checked against character boundaries, since a character may take two bytes.
 */
#include "engine/transfer/conjugation/inflection.h"

#include <algorithm>
#include <vector>

#include "engine/transfer/conjugation/conjugation_rules.h"
#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "engine/transfer/kana/sjis_bytes.h"
#include "engine/transfer/tree/lexical_transfer.h"

namespace ej {

namespace {

// Byte offsets of the characters of a text, and its byte length at the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  // Holds one element more than there are characters, so neighbouring elements give a character's
  // length and even an empty text yields {0}.
  std::vector<std::size_t> starts;
  starts.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); i += detail::CharLengthAt(text, i)) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

std::size_t CharacterCount(std::string_view text) { return CharacterStarts(text).size() - 1; }

// Whether text[0, n) ends on a character boundary.
bool IsWholeCharacters(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  while (i < n) i += detail::CharLengthAt(text, i);
  // A double-byte character lying across n carries i to n + 1, which makes the comparison fail.
  return i == n;
}

// Kana of a romanised text with the letters still pending at its end, in a buffer of our own.
std::string KanaWithPending(std::string_view romaji) {
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendRomaji(romaji);
  // Letters that do not yet form a syllable stay as letters here, whereas KanaFlushed forces them
  // out.
  return buffer.Text() + buffer.PendingSyllable();
}

std::string KanaFlushed(std::string_view romaji) {
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendRomaji(romaji);
  buffer.FlushRomajiSyllable(false);
  return buffer.Text();
}

// The map value at position p, or at the nearest lower position with a non-zero value.
std::size_t MapAtOrBelow(const std::vector<std::uint16_t>& map, std::size_t p) {
  // With the map {0, 0, 2, 0}, position 3 gives 2 and position 1 gives 0. A p past the end starts
  // from the last element.
  for (std::size_t i = std::min(p, map.empty() ? 0 : map.size() - 1) + 1; i-- > 0;)
    if (map[i] != 0) return map[i];
  return 0;
}

// Codes 40 and 41 are verb classes whose entries carry the stem change "w".
constexpr std::uint32_t kGlideClasses[] = {40, 41, 115, 122, 130, 139, 155};

}  // namespace

// The second byte of a code page 932 character can equal an ASCII letter, so equal bytes alone
// prove nothing. Testing ends_with first also keeps the size subtraction from wrapping.
bool EndsWithCharacters(std::string_view text, std::string_view suffix) {
  // A character's length is read forwards from its first byte, so the suffix's bytes split the
  // same way inside the text once the text has a character starting where they begin.
  return text.ends_with(suffix) && IsWholeCharacters(text, text.size() - suffix.size());
}

EndingPosition FindEndingPosition(std::string_view word, std::string_view ending) {
  const std::vector<std::size_t> w = CharacterStarts(word);
  const std::size_t e = CharacterCount(ending);
  const std::size_t wn = w.size() - 1;
  // An ending with more characters than the word gives the same result as a mismatch, but records
  // no problem.
  if (e > wn) return {word.size(), e};
  // For "kaku" and "ku" there are 4 characters and 2, so the candidate is w[2] = 2 and the result
  // is {2, 0}.
  const std::size_t candidate = w[wn - e];
  if (word.substr(candidate) != ending) {
    const std::string found(word.substr(candidate));
    RecordGenerationProblem("In synthesis, word " + std::string(word) + " should end with " +
                                std::string(ending) + " but ends with " + found,
                            std::string(word) + ", " + std::string(ending) + ", " + found);
    return {word.size(), e};
  }
  return {candidate, 0};
}

std::string ReplaceEnding(std::string_view word, std::string_view oldEnding, std::string_view newEnding) {
  const EndingPosition at = FindEndingPosition(word, oldEnding);
  const std::vector<std::size_t> n = CharacterStarts(newEnding);
  // After a mismatch as many characters are skipped as the old ending had: replacing "k" by "i" in
  // "ab" leaves "ab". The clamp keeps the index in range when the new ending is the shorter one.
  const std::size_t skip = n[std::min(at.skipCharacters, n.size() - 1)];
  return std::string(word.substr(0, at.position)) + std::string(newEnding.substr(skip));
}

bool MatchConjugationEntry(const ConjugationEntry& entry, std::uint16_t targetPartOfSpeech,
                           std::string_view tail, std::string_view stem, InflectionBest& best) {
  if (!entry.ending) return false;
  const std::uint16_t features = entry.flags & conjugation_flag::kFeatureMask;
  // Each feature bit the entry asks for must be set in the word; an entry with no feature bits
  // passes.
  if ((features & targetPartOfSpeech) != features) return false;
  const std::string_view ending = entry.ending;
  if (entry.flags & conjugation_flag::kPrefix) {
    if (!tail.starts_with(ending)) return false;
  } else if (tail != ending) {
    return false;
  }
  const int length = static_cast<int>(ending.size());
  const bool irregularEntry = (entry.flags & conjugation_flag::kIrregular) != 0;
  // A shorter ending can still win only as an irregular entry against a regular best. For the stem
  // "kudasa" and tail "i" in class 37, Gerund "r+i" matches first with length 1, then the variant
  // Neg "a+" with length 0 replaces it because the stem ends in "a".
  if (length < best.endingLength && !(irregularEntry && !best.irregular)) return false;
  const std::string_view stemChange = entry.stemChange;
  // A stem change that is absent from the stem does not reject the entry; it counts as length 0
  // and costs an irregular entry its preference.
  const int stemLength = EndsWithCharacters(stem, stemChange) ? static_cast<int>(stemChange.size()) : 0;
  const bool irregular = irregularEntry && stemLength > 0;
  const bool hasFeatures = features != 0;
  bool better;
  if (irregular != best.irregular) {
    better = irregular;
  } else if (length != best.endingLength) {
    better = length > best.endingLength;
  } else if (hasFeatures != best.hasFeatures) {
    better = hasFeatures;
  } else {
    // Equal candidates are not better, so the entry tried first stays. The starting lengths of -1
    // let even an empty ending win at first.
    better = stemLength > best.stemChangeLength;
  }
  if (!better) return false;
  best = {length, stemLength, hasFeatures, irregular};
  return true;
}

RecognizedInflection RecognizeInflection(std::string_view word, const WordInfo& info, int wordClass) {
  RecognizedInflection none{-1, std::string(word), {}};
  const ConjugationTable* table = ConjugationTableOfWordClass(wordClass);
  if (!table) return none;
  // The low byte holds the class code; the high bits of the same field are the features tested by
  // MatchConjugationEntry.
  const int classIndex = table->FindClass(info.targetPartOfSpeech & 0xFF);
  if (classIndex < 0 || info.dictionaryWordLength == kNoDictionaryWordLength) return none;
  const std::uint32_t classCode = table->ClassCode(classIndex);

  const RomanizedKana romanized = RomanizeKana(word);
  std::string r = romanized.romaji;
  const std::vector<std::uint16_t>& map = romanized.offsets;
  const std::size_t n = info.dictionaryWordLength;
  if (r.size() < n) return none;
  // k counts the bytes of the original word that belong to the stem, while n counts romaji
  // letters. Those k bytes are copied back into the base form at the end.
  std::size_t k = n < r.size() ? MapAtOrBelow(map, n) : word.size();

  // A vowel stem of the w classes: the glide the romaji leaves out goes back in.
  bool glide = false;
  if (n > 0 &&
      std::find(std::begin(kGlideClasses), std::end(kGlideClasses), classCode) != std::end(kGlideClasses) &&
      std::string_view("aeiou").find(r[n - 1]) != std::string_view::npos) {
    // With r = "kau" and n = 3 this gives "kawu", so the stem becomes "kaw" and the tail "u". The
    // vowel now belongs to the tail, and its two-byte kana is taken off k.
    r.insert(n - 1, 1, 'w');
    k = k >= 2 ? k - 2 : 0;
    glide = true;
  }
  // Both views point into r, so r must not change from here on.
  const std::string_view stem = std::string_view(r).substr(0, n);
  const std::string_view t = std::string_view(r).substr(n);

  InflectionBest best;
  int form = -1;
  ConjugationEntry found;
  for (int f = 0; f < table->FormCount(); ++f) {
    for (ConjugationTable::Block block : {ConjugationTable::kMain, ConjugationTable::kVariant}) {
      const ConjugationEntry entry = table->Entry(block, classIndex, f);
      if (MatchConjugationEntry(entry, info.targetPartOfSpeech, t, stem, best)) {
        form = f;
        found = entry;
      }
    }
  }
  if (form < 0) return none;

  RecognizedInflection result;
  result.form = form;
  const std::size_t endingLength = static_cast<std::size_t>(best.endingLength);
  if (t.size() > endingLength) {
    result.tail = std::string(t.substr(endingLength));
    // Where the tail starts in the word: the romaji position before any glide was put in.
    const std::size_t tailAt = n + endingLength - (glide ? 1 : 0);
    // A position that is missing, zero or inside a character leaves the tail in romaji.
    const std::size_t wordAt = tailAt < map.size() ? map[tailAt] : 0;
    if (wordAt > 0 && wordAt < word.size() && IsWholeCharacters(word, wordAt) &&
        KanaFlushed(result.tail) != word.substr(wordAt))
      result.tail = "{" + std::string(word.substr(wordAt)) + "}";
  }

  std::string b(stem);
  const ConjugationEntry base = table->Entry(ConjugationTable::kMain, classIndex, 0);
  const std::string_view foundStemChange = found.stemChange;
  if (best.irregular) {
    // An irregular stem change is the end of the stem itself (くださ-い): the base form's stem
    // change follows it rather than replacing it, or the stem would lose a letter.
    b += base.stemChange ? base.stemChange : "";
  } else if (!foundStemChange.empty() && EndsWithCharacters(b, foundStemChange)) {
    // For "kaita" with n = 3 in class 34, the Past entry "i+ta" turns the stem "kai" into "kak",
    // and the base ending makes it "kak-u".
    b.replace(b.size() - foundStemChange.size(), foundStemChange.size(),
              base.stemChange ? base.stemChange : "");
    // The copied part must end before the replaced letters, or the inflected kana would overwrite
    // the base form's.
    const std::size_t lowered = MapAtOrBelow(map, n - foundStemChange.size());
    if (lowered < k) k = lowered;
  }
  b += "-";
  b += base.ending ? base.ending : "";
  result.baseForm = KanaFlushed(b);
  // Putting the word's own first k bytes back undoes spelling changes from the trip through
  // romaji; both texts must be cut between characters.
  if (result.baseForm.size() >= k && IsWholeCharacters(result.baseForm, k) && IsWholeCharacters(word, k))
    result.baseForm.replace(0, k, word.substr(0, k));
  return result;
}

std::string InflectToForm(std::string_view dictionaryText, const ConjugationTable& table, int classIndex,
                          int form, std::string_view tail) {
  const ConjugationEntry entry = table.Entry(ConjugationTable::kMain, classIndex, form);
  // An empty slot or an index outside the table returns the text unchanged, and the tail is
  // dropped.
  if (!entry.ending) return std::string(dictionaryText);
  std::string x(dictionaryText);
  if (*entry.stemChange) {
    // The romaji end of the text: hyphens, blanks and letters after its last other character.
    const std::vector<std::size_t> starts = CharacterStarts(x);
    std::size_t stop = 0;
    for (std::size_t i = starts.size() - 1; i-- > 0;) {
      const std::size_t at = starts[i];
      const char c = x[at];
      const bool single = starts[i + 1] - at == 1;
      if (!single || !(c == '-' || c == ' ' || detail::IsAsciiLetter(c))) {
        stop = at;
        break;
      }
    }
    std::string end = x.substr(stop);
    // Hyphens would keep the stem change from matching: "ka-k" becomes "kak", then "kai" and
    // "kai-ta" for a class 34 Past. Hyphens before stop are kept.
    std::erase(end, '-');
    x = x.substr(0, stop) + end;
    const ConjugationEntry base = table.Entry(ConjugationTable::kMain, classIndex, 0);
    x = ReplaceEnding(x, base.stemChange ? base.stemChange : "", entry.stemChange);
  }
  x += "-";
  x += entry.ending;
  x += tail;
  return x;
}

std::size_t ParaphraseOutputLength(const ParseNode& node, std::string_view paraphraseText,
                                   const TransferSentence& sentence) {
  std::string text(paraphraseText);
  if (text.starts_with(kSurfaceFormMarker)) text = SurfaceFormText(text, node, sentence);
  // Converting to kana and back measures the normalised spelling. A final consonant still waiting
  // for its vowel is counted too, because KanaWithPending keeps it.
  return RomanizeKana(KanaWithPending(text)).romaji.size();
}

}  // namespace ej
