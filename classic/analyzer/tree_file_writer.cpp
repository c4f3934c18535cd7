/*
 * Writes the lattice of an analysed sentence as a bracketed text tree. WriteTree puts the sentence
 * defaults at the head and hands the start node to WriteChain, which follows the next links and
 * calls itself for the alternatives of a phrase group. Each plain node goes to WriteSegment, which
 * sorts its words into usages and has WriteWord print them with their conjugation and properties.
 * All of them append to one caller-owned buffer through out_ and used_, and share a running sort
 * number, so the order of the calls is the order of the text.
 */
#include "classic/analyzer/tree_file_writer.h"

#include <algorithm>
#include <charconv>

#include "classic/analyzer/dictionary_pickup.h"
#include "classic/common/kanji_code.h"

namespace classic {

namespace {
// WriteChain calls itself once for each level of phrase groups; this bounds the stack when groups
// nest deeply or contain themselves.
constexpr int kDeepestNesting = 200;
// Ideographic space, wave dash, ideographic space: between a verb's English and its adverb.
constexpr const char* kAdverbSeparator = "\xa1\xa1\xa1\xc1\xa1\xa1";
}  // namespace

// Positions count characters of two bytes: 2 to 5 gives bytes 4 to 10. Negative positions count as
// 0, an end past the sentence is cut to it, and an empty or reversed range gives an empty view.
// The view points into the sentence and must not outlive it.
std::string_view TreeFileWriter::Span(int start, int end) const {
  const auto from = static_cast<std::size_t>(std::max(start, 0)) * 2;
  const auto to = std::min(static_cast<std::size_t>(std::max(end, 0)) * 2, state_.sentence.size());
  return from < to ? std::string_view(state_.sentence).substr(from, to - from) : std::string_view();
}

// At least doubles the buffer, so that many small additions stay cheap: with a capacity of 1000,
// 900 used and 200 wanted it becomes 900 + 200 + 4096 = 5196. Just the used bytes are carried
// over, and pointers into the old buffer are dead afterwards.
void TreeFileWriter::Grow(std::size_t size) {
  const std::size_t capacity = std::max(out_->capacity_ * 2, used_ + size + 4096);
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (used_ > 0) std::memcpy(grown.get(), out_->data_.get(), used_);
  out_->data_ = std::move(grown);
  out_->capacity_ = capacity;
}

void TreeFileWriter::Number(std::string_view name, long value) {
  Put(name);
  // The name is put first because writing it may move the buffer. 24 characters hold a 64-bit
  // value with its sign, so the conversion cannot fail, and used_ then grows by the digits really
  // written.
  char* digits = Room(24);
  const auto [end, ec] = std::to_chars(digits, digits + 24, value);
  (void)ec;
  used_ += static_cast<std::size_t>(end - digits);
  Put("),\n");
}

void TreeFileWriter::Text(std::string_view name, std::string_view value, std::string_view after) {
  Put(name);
  Put(value);
  Put(after);
}

bool TreeFileWriter::Write(TreeText* text, std::string* error) {
  // Written straight into the caller's room, kept from sentence to sentence.
  out_ = text;
  used_ = 0;
  error_.clear();
  const bool written = WriteTree();
  // The size is set on failure too, so the caller then holds a partial tree and must go by the
  // result.
  out_->size_ = used_;
  if (!written) *error = error_;
  return written;
}

bool TreeFileWriter::Write(std::string* text, std::string* error) {
  TreeText room;
  const bool written = Write(&room, error);
  text->assign(room.View());
  return written;
}

bool TreeFileWriter::WriteTree() {
  // A start node of 0 is let through: WriteChain finds no valid node there and the tree gets an
  // empty body.
  if (state_.startNode < 0) {
    error_ = "out_tree: start_node is negative";
    return false;
  }
  Put("[($SYS$,ROOT),\n(NO_GETDICT,ANA),\n");
  Text("(DEF_ARTICLE,", defaults_.article, "),\n");
  Text("(DEF_SUBJ_VI,", defaults_.subject, "),\n");
  Text("(DEF_TENSE,", defaults_.tense, "),\n");
  Text("(DEF_SENTENCE,", defaults_.sentenceType, "),\n");
  Text("(DEF_FIELD,", defaults_.field, ")");
  // The two optional defaults bring their own leading comma, which is why the field before them
  // ends without one.
  if (!defaults_.conjugation.empty()) Text(",\n(DEF_YOUGENKA,", defaults_.conjugation, ")");
  if (!defaults_.subjectNumber.empty()) Text(",\n(DEF_SUBJ_NUM,", defaults_.subjectNumber, ")");
  Put("]\n<");
  sortNumber_ = 1;
  if (!WriteChain(state_.startNode, state_.Length(), 0)) return false;
  Put(">\n");
  return true;
}

// Writes the nodes from s onward, separated by commas, until one reaches end. A chain that runs
// out earlier also counts as written; false means that the nesting or the number of words went
// over its limit.
bool TreeFileWriter::WriteChain(int s, int end, int depth) {
  if (depth > kDeepestNesting) {
    error_ = "out_tree1: nesting too deep";
    return false;
  }
  const auto& nodes = state_.nodes;
  // Index 0 stands for no node, so a next of 0 ends the chain.
  const auto valid = [&](int n) { return n > 0 && static_cast<std::size_t>(n) < nodes.size(); };
  // A chain cannot have more steps than there are nodes unless it goes in a circle, so the count
  // stops a circular one.
  for (std::size_t steps = 0; valid(s) && steps <= nodes.size(); ++steps) {
    if (steps > 0) Put(",\n");
    // A group with one alternative is no choice and leaves no trace in the tree: its node is
    // replaced by that alternative, again and again if that is such a group too. From then on the
    // end and next of the replacement are used. The hop count stops groups that lead back to each
    // other.
    for (std::size_t hops = 0; nodes[static_cast<std::size_t>(s)].group > 0 && hops <= nodes.size(); ++hops) {
      const PhraseGroup& group =
          state_.groups[static_cast<std::size_t>(nodes[static_cast<std::size_t>(s)].group)];
      if (group.alternatives.size() != 1) break;
      s = group.alternatives[0];
    }
    const LatticeNode& node = nodes[static_cast<std::size_t>(s)];
    // What is left here has several alternatives, or none. Each is a chain of its own, written as
    // a PHRASE as far as the group's end, and together they form one PHRASE_PARA.
    if (node.group > 0) {
      const PhraseGroup& group = state_.groups[static_cast<std::size_t>(node.group)];
      Put("[($SYS$,PHRASE_PARA),\n(NO_GETDICT,ANA)]\n<");
      for (std::size_t i = 0; i < group.alternatives.size(); ++i) {
        if (i > 0) Put(",\n");
        Put("[($SYS$,PHRASE),\n(NO_GETDICT,ANA)]\n<");
        if (!WriteChain(group.alternatives[i], group.end, depth + 1)) return false;
        Put(">\n");
      }
      Put(">\n");
      if (group.end >= end) return true;
      s = node.next;
      continue;
    }
    if (lattice_.WordCount(node) > kWordsPerSegment) {
      error_ = "out_tree1: word_para is too many";
      return false;
    }
    WriteSegment(node);
    // The end is tested before next is followed, since an alternative's last node may link on to
    // what comes after its group.
    if (node.end >= end) return true;
    s = node.next;
  }
  return true;
}

// No words give an UNKNOWN entry and one word stands alone. Several are first split into usages,
// which become a USAGE_PARA where a usage has more than one word and stand inside a PARA where
// there is more than one usage.
void TreeFileWriter::WriteSegment(const LatticeNode& node) {
  std::vector<std::int16_t>& words = words_;
  lattice_.Words(node, words);
  const bool preconnect = node.preconnect != 0;
  if (words.empty()) {
    WriteUnknown(node);
    return;
  }
  if (words.size() == 1) {
    WriteWord(words[0], preconnect);
    return;
  }
  const auto wordOf = [&](std::int16_t h) -> const WordRecord& {
    return state_.area[static_cast<std::size_t>(state_.hits[static_cast<std::size_t>(h)].word)];
  };
  // Usages: a word with every later one of its category and lexical text but another usage
  // number than its own, and so on with the first word left. Kept as runs of one list.
  std::vector<std::int16_t>& usageWords = usageWords_;
  std::vector<std::size_t>& usageEnds = usageEnds_;
  usageWords.clear();
  usageEnds.clear();
  // Take a (V, number 1), b (N), c (V, number 2) and d (V, number 1), where a, c and d have the
  // same text. The first run is a, c; d has the number of a and so stays out, to open its own run
  // after b. The list is then a, c, b, d with the run ends 2, 3, 4.
  taken_.assign(words.size(), 0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (taken_[i]) continue;
    usageWords.push_back(words[i]);
    const WordRecord& w = wordOf(words[i]);
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      if (taken_[j]) continue;
      const WordRecord& x = wordOf(words[j]);
      if (x.category == w.category && x.uid != w.uid &&
          state_.area.Lexical(x.lexical) == state_.area.Lexical(w.lexical)) {
        usageWords.push_back(words[j]);
        taken_[j] = 1;
      }
    }
    usageEnds.push_back(usageWords.size());
  }
  const std::size_t usages = usageEnds.size();
  const auto usageBegin = [&](std::size_t i) { return i == 0 ? std::size_t{0} : usageEnds[i - 1]; };
  const WordHit& firstHit = state_.hits[static_cast<std::size_t>(words[0])];
  if (usages > 1) {
    Put("[($SYS$,PARA),\n(NO_GETDICT,ANA),\n(J_POSSIBLE_CATS,");
    for (std::size_t i = 0; i < usages; ++i) {
      if (i > 0) Put(',');
      // The words of a run share their category, so the first speaks for it. Two runs may have the
      // same one, which is then listed twice.
      Put(dictionary_.CategoryName(wordOf(usageWords[usageBegin(i)]).category));
    }
    Text("),\n(J_MOA_ORIGINAL_LEX,", Span(firstHit.start, firstHit.end), ")]\n<");
  }
  for (std::size_t i = 0; i < usages; ++i) {
    if (i > 0) Put(",\n");
    const std::size_t begin = usageBegin(i), end = usageEnds[i];
    const std::int16_t first = usageWords[begin];
    if (end - begin == 1) {
      WriteWord(first, preconnect);
      continue;
    }
    const WordHit& hit = state_.hits[static_cast<std::size_t>(first)];
    const WordRecord& w = wordOf(first);
    Put("[($SYS$,USAGE_PARA),\n(NO_GETDICT,ANA),\n(J_LEX,");
    Put(state_.area.Lexical(w.lexical));
    Text("),\n(J_MOA_ORIGINAL_LEX,", Span(hit.start, hit.end), "),\n(J_CAT,");
    Put(dictionary_.CategoryName(w.category));
    Put("),\n");
    // The head of a usage shows the conjugation of its first word; each word below prints its own
    // again.
    WriteConjugation(w, hit);
    Put(Flag(preconnect));
    Put('<');
    for (std::size_t k = begin; k < end; ++k) {
      if (k > begin) Put(",\n");
      WriteWord(usageWords[k], preconnect);
    }
    Put(">\n");
  }
  if (usages > 1) Put(">\n");
}

// Words without a conjugation type print nothing. The form can come from the word itself and from
// the ending matched in the sentence; where both are set, J_INF_NAME appears twice, the word's own
// first.
void TreeFileWriter::WriteConjugation(const WordRecord& w, const WordHit& hit) {
  if (w.type <= 0) return;
  Put("(J_INF_TYPE,");
  Put(dictionary_.TypeName(w.type));
  Put("),\n");
  if (w.form > 0) {
    Put("(J_INF_NAME,");
    Put(dictionary_.FormName(w.form));
    Put("),\n");
  }
  const auto& endings = dictionary_.Endings();
  if (hit.ending > 0 && static_cast<std::size_t>(hit.ending) < endings.size()) {
    Put("(J_INF_NAME,");
    Put(dictionary_.FormName(endings[static_cast<std::size_t>(hit.ending)].form));
    Put("),\n");
  }
}

// Prints the stretch of sentence that no word covers. It takes a sort number like any word, and
// the numbers after it are the start and the length in characters: 3 to 5 gives 3 and 2.
void TreeFileWriter::WriteUnknown(const LatticeNode& node) {
  const std::string_view span = Span(node.start, node.end);
  Text("[(J_LEX,", span, "),\n(J_CAT,UNKNOWN),\n(NO_GETDICT,ANA),\n");
  Number("(SORT_NO,", sortNumber_++);
  Number("(SCHP,", node.start);
  Number("(SCHC,", node.end - node.start);
  Text("(J_MOA_ORIGINAL_LEX,", span, "),\n");
  Put(Flag(node.preconnect != 0));
}

void TreeFileWriter::WriteWord(std::int16_t h, bool preconnect) {
  const WordHit& hit = state_.hits[static_cast<std::size_t>(h)];
  const auto index = static_cast<std::size_t>(hit.word);
  WordRecord& w = state_.area[index];
  const std::string_view category = dictionary_.CategoryName(w.category);
  Put("[(J_LEX,");
  Put(state_.area.Lexical(w.lexical));
  Put("),\n(J_CAT,");
  Put(category);
  Put("),\n(NO_GETDICT,ANA),\n");
  // Verbs and adjectives of dictionary 1 or below get no J_UID line at all, whereas a negative
  // number in other words is written as NIL.
  if (w.dictionary > 1 || (category != "V" && category != "ADJ" && category != "ADJV")) {
    if (w.uid < 0) {
      Put("(J_UID,NIL),\n");
    } else {
      Number("(J_UID,", w.uid);
    }
  }
  // Every technical dictionary, numbered 4 and up, appears as 3 in the tree.
  Number("(DICT_ID,", w.dictionary >= 4 ? 3 : w.dictionary);
  Number("(SORT_NO,", sortNumber_++);
  Number("(SCHP,", hit.start);
  Number("(SCHC,", hit.end - hit.start);
  Text("(J_MOA_ORIGINAL_LEX,", Span(hit.start, hit.end), "),\n");
  WriteConjugation(w, hit);
  const bool technical = state_.area[index].dictionary >= 4;
  bool marked = false;
  // A system word's properties not yet loaded are read for the writing alone, so that a long
  // sentence whose property area is full still has every word's properties in its tree. A
  // technical word's are copied: writing its alternatives may load further properties.
  const auto write = [&](int property, std::string_view value) {
    const std::string_view name = dictionary_.PropertyName(property);
    Put('(');
    Put(name);
    Put(',');
    Put(value);
    Put("),\n");
    // The alternatives belong right after the English they stand beside, and once only, even if
    // E_LEX occurs again.
    if (technical && !marked && name == "E_LEX") {
      WriteTechnicalAlternatives(index);
      marked = true;
    }
  };
  // A negative value means not loaded yet, 0 means no properties, and a positive one is the place
  // of the list in the area.
  if (w.properties < 0) {
    dictionary_.VisitProperties(w, &properties_, write);
  } else if (w.properties > 0) {
    std::string_view list = state_.area.Properties(w.properties);
    if (technical) list = properties_ = std::string(list);
    ForEachProperty(list, write);
  }
  // A technical word without an English still carries its mark, after its properties.
  if (technical && !marked) WriteTechnicalAlternatives(index);
  Put(Flag(preconnect));
}

void TreeFileWriter::WriteTechnicalAlternatives(std::size_t index) {
  Put("(B_FLAG,1),\n");
  const int id = state_.area[index].dictionary;
  // The mark above is for all technical words; the list of translations is for the two named
  // dictionaries and the numbers from 40.
  if (id != kFirstTechnicalDictionary && id != kSecondTechnicalDictionary && id < 40) return;
  const std::string english = WordProperty(dictionary_, state_.area, index, "E_LEX");
  std::string adverb;
  if (dictionary_.CategoryName(state_.area[index].category) == "V") {
    const std::string e = WordProperty(dictionary_, state_.area, index, "E_ADV");
    if (!e.empty()) adverb = kAdverbSeparator + e;
  }
  // From 40 on the number holds two things: the dictionary, 40 to 59 for the first and 60 upward
  // for the second, and the slot of further translations, the remainder by 20. So 63 is the second
  // dictionary with slot 3.
  const bool first = id == kFirstTechnicalDictionary || (id >= 40 && id - 40 < 20);
  Put(first ? "(OPT_OL,1@@@@@" : "(OPT_OL,2@@@@@");
  Put(english + adverb);
  if (id >= 40) {
    const auto slot = static_cast<std::size_t>((id - 40) % 20);
    if (slot < state_.alternatives.size()) {
      // Items of byte 1, the dictionary digit, "@@@@@" and the translation.
      const std::string& items = state_.alternatives[slot];
      for (std::size_t at = 0; at < items.size();) {
        // The search starts one past the item's own leading byte 1 and so finds the start of the
        // next item, or the end of the text.
        std::size_t stop = items.find('\x01', at + 1);
        if (stop == std::string::npos) stop = items.size();
        const std::string item = items.substr(at, stop - at);
        at = stop;
        // The lead byte, the digit and five @ make 7 bytes; anything shorter or begun otherwise is
        // passed over. An item with digit 2 and the translation cell comes out as @2@@@@@ and the
        // full-width ｃｅｌｌ.
        if (item.size() < 7 || item[0] != '\x01') continue;
        std::string translation = item.substr(7);
        WidenAsciiToEuc(translation, 1000);
        Put('@');
        Put(item[1]);
        Put("@@@@@" + translation);
      }
    }
  }
  Put("),\n");
}

}  // namespace classic
