/*
 * Compiles grammar source text into the numbered tables of a CompiledGrammar, and can print those
 * tables again. The sources are read line by line into drafts of types, classes and rules, and the
 * tables are built after the last file, because rule numbers, pool numbers and ancestor lists need
 * the whole input. Mistakes are collected as diagnostics with file and line, and the work goes on
 * after them, so one run reports many. Tables are usable only when the result is marked ok, which
 * means that no diagnostic is an error.
 */
#include "tools/grammar-compile/grammar_compiler.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/rules/free_feature_names.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej::grammarc {
namespace {

// The conversion codes of the transfer by their output items, for codes of 2 to 5 terms that
// only reorder and drop children.
constexpr const char* kConversionOrders[] = {
    "2|1:2 1|19:1 2|30:1|35:2",
    "3|2:1 3 2|3:3 2 1|4:3 1 2|5:2 3 1|10:2 1 3|21:3 2|29:1 2|31:1 3|39:1|90:2 3|92:3 1|108:2 1|109:2|193:1 "
    "2 3",
    "4|6:1 2 4 3|7:4 3 2 1|9:4 2 3 1|11:3 2 4 1|12:4 1 2 3|13:2 3 4 1|14:3 4 2 1|16:3 2 1 4|20:1 4 3|23:4 1 "
    "3|26:4 3 2|27:3 1|28:1 3 4 2|32:1 2 4|33:1 4|36:1 3 4|37:4 2 3|85:2 4 3 1|87:2 1 3 4|88:3 1 4 2|91:4 "
    "2|94:2 4|96:4 3 1|97:2 3 4|100:3 2 4|101:1 4 2|103:2 4 1|112:3 2 4 1|113:3 4 1|115:4 1 3 2|116:2 4 1 "
    "3|117:1 3 2 4|121:4 2 1|126:3 1 4|127:4 1 2",
    "5|15:3 5 4 2 1|17:4 3 2 1 5|18:5 1 2 3 4|22:5 2 4 1|24:5 1 3|25:1 5 3|34:1 3 5|38:5 1 2 4|89:3 1 4 5 "
    "2|95:2 5|98:1 4 5|99:5 4 2 3|104:1 2 3 5|105:1 5 4 3|107:1 2 4 5|110:5 3 4 2 1|111:5 3 2 4 1|114:4 5 2 "
    "1 "
    "3|124:5 4 2 1|125:4 2 5 1",
};

// Empty parts are kept: "a..b" gives three parts and an empty string gives one. The callers that
// check a reference by its number of parts rely on this, since a doubled dot must not pass as a
// single one.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  parts.push_back(cur);
  return parts;
}

// Runs of blanks count as one separator and blanks at the ends give nothing, so an empty result
// means a blank line; Run uses that to skip it.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  for (std::string w; in >> w;) {
    words.push_back(w);
  }
  return words;
}

// (term count, items) -> code.
const std::map<std::pair<int, std::vector<int>>, std::uint16_t>& ConversionCodes() {
  // Built on the first call and shared after it. Each row is cut at the bars, each entry at its
  // colon: "3|2:1 3 2" becomes the key (3, {1, 3, 2}) with code 2.
  static const auto table = [] {
    std::map<std::pair<int, std::vector<int>>, std::uint16_t> t;
    for (const char* row : kConversionOrders) {
      const std::vector<std::string> parts = Split(row, '|');
      const int terms = std::stoi(parts[0]);
      for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::vector<std::string> codeItems = Split(parts[i], ':');
        std::vector<int> items;
        for (const std::string& w : Words(codeItems[1])) {
          items.push_back(std::stoi(w));
        }
        // emplace keeps the entry that is already there, so the first code listed for an order
        // wins. Codes 11 and 112 both stand for 3 2 4 1 of four terms, and a conv line with that
        // order gets 11.
        t.emplace(std::make_pair(terms, items), static_cast<std::uint16_t>(std::stoi(codeItems[0])));
      }
    }
    return t;
  }();
  return table;
}

// One feature of a slot type. The position in the definition counts bits from the start of the
// slot, not of the whole table, and the feature's place in its type's list is the number that
// operations carry.
struct Feature {
  std::string name;
  FeatureDefinition def;
};

// One symbol of a rule, with its marks taken off the name. The key mark doubles the ways a symbol
// can be looked up: rows are keyed by code * 2, plus 1 when the mark is there. The caret becomes a
// match bit of the row.
struct Daughter {
  std::string written;  // as written, with ' and ^
  std::string name;     // the symbol's name
  GrammarCode code = 0;
  bool key = false;    // '
  bool caret = false;  // ^
};

// A constraint before it is packed into pool words. Either freeFeature is set and the masks are
// empty, or both masks have as many words as the slot type; ConstraintWords leaves out a mask that
// is all zero.
struct ConstraintSpec {
  std::uint16_t type = 0;
  std::vector<std::uint16_t> required;
  std::vector<std::uint16_t> forbidden;
  std::optional<std::uint16_t> freeFeature;
};

// A feature operation as the line states it, with daughters still counted over the whole line.
// EmitLine turns it into words for a row, where only a left and a right side exist. A copy uses
// the left fields for its source; set and put use only the target fields.
struct OpSpec {
  enum Kind { kUnify, kMeet, kSame, kCopy, kSet, kPut } kind;
  int leftDaughter = -1, leftSlot = 0, leftFeature = 0;
  int rightDaughter = -1, rightSlot = 0, rightFeature = 0;
  int target = 0;  // work slot
  int targetFeature = 0;
  int line = 0;
};

// A semantic operation of a line (selectional restrictions and distance): a comparison of a
// slot of each side (g 4 to 9), a copy of a daughter's slot into the result (g 4, or 14 keeping
// the vsf_ codes), the comparison's common slot put into the result, or a test of the result.
struct SemOpSpec {
  unsigned kind = 0;  // 1 compare, 2 copy (resolved to 2 or 3 by side), 4 put, 5 test
  unsigned g = 4;
  int leftDaughter = -1, leftSlot = 0;
  int rightDaughter = -1, rightSlot = 0;
  int target = 0;
  int line = 0;
};

struct JpItem {
  int daughter = -1;  // index, or -1 for an insert or trace
  GrammarCode insert = 0;
  std::uint8_t insertKind = GrammarTemplateNode::kPlain;
  std::uint8_t trace = 0;  // 24..29
  std::string written;
};

// All that one rule and its indented lines say, held until the whole input is read. Nothing here
// is a table index yet except symbol codes and the free-feature numbers and bit masks inside
// constraints.
struct LineDraft {
  std::string file;
  int sourceLine = 0;
  std::uint16_t printedLine = 0;
  Daughter lhs;
  std::vector<Daughter> rhs;
  std::int16_t logProbability = 0;
  std::int16_t dialogKey = 0;
  float balance = 1.0f;
  std::uint8_t start = 0;
  bool capseq = false;
  bool commalist = false;
  std::vector<std::tuple<int, int, ConstraintSpec>> needs;  // daughter, slot, constraint
  std::vector<std::pair<int, ConstraintSpec>> gives;        // slot, constraint
  std::vector<OpSpec> ops;
  std::vector<SemOpSpec> semOps;
  std::vector<JpItem> jp;
  bool hasJp = false;
  std::vector<std::vector<std::string>> conv;  // per mode: items as written
  int convLine = 0;
};

// A rule row before it has its final number. The keys, label, comma mark and operation words stay
// beside the row because sorting must move them with it; they go to separate tables or to the pool
// afterwards.
struct RowDraft {
  GrammarRuleRow row;
  std::uint16_t firstKey = 0;
  std::uint16_t secondKey = 0;  // 0xFFFF for a unary row
  std::uint16_t label = kInternalRuleLabel;
  std::uint8_t comma = 0;
  std::vector<std::uint16_t> ops;
};

// Marks a row without a second child. It equals the key of code 0x7FFF with its key mark (0x7FFF *
// 2 + 1), so a second child must never have that key.
constexpr std::uint16_t kUnaryKey = 0xFFFF;

// Holds the state of one compilation and is meant for one Run. Reading fills the drafts, Finish
// turns them into tables. Error and Warning take their place from file_ and line_, so code that
// works on a draft after reading must set both first.
class Compiler {
 public:
  CompileResult Run(const std::vector<SourceFile>& sources) {
    int printed = 0;
    for (const SourceFile& source : sources) {
      file_ = source.name;
      std::istringstream in(source.text);
      int lineNumber = 0;
      for (std::string line; std::getline(in, line);) {
        // lineNumber restarts with each file, for messages; printed runs on through all files,
        // blank and comment lines included, so it numbers the lines of the sources as if they were
        // joined.
        ++lineNumber;
        ++printed;
        line_ = lineNumber;
        // The comment is cut before the line is split, so a # inside quotes ends the line too.
        if (auto hash = line.find('#'); hash != std::string::npos) {
          line.erase(hash);
        }
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
          continue;
        }
        // The printed number is stored in 16 bits; lines beyond 65535 all get 65535 instead of
        // wrapping round to small numbers.
        printed_ = static_cast<std::uint16_t>(printed > 0xFFFF ? 0xFFFF : printed);
        if (indented) {
          Continuation(words, line);
        } else {
          Directive(words, line);
        }
      }
      // The end of a file closes its last block, so indented lines at the top of the next file
      // cannot add to it.
      EndBlock();
    }
    Finish();
    // Warnings do not count: a grammar with nothing but warnings is still ok.
    result_.ok = std::none_of(result_.diagnostics.begin(), result_.diagnostics.end(),
                              [](const Diagnostic& d) { return d.error; });
    return std::move(result_);
  }

 private:
  void Error(const std::string& message) { result_.diagnostics.push_back({file_, line_, message, true}); }
  void Warning(const std::string& message) { result_.diagnostics.push_back({file_, line_, message, false}); }

  std::optional<GrammarCode> Symbol(const std::string& name) {
    if (auto code = FindGrammarSymbol(name)) {
      return code;
    }
    Error("unknown grammar symbol \"" + name + "\"");
    return std::nullopt;
  }

  // Returns 0 for "-", which is a valid answer meaning a slot without a type, and no value for an
  // unknown name. Callers must therefore test the optional itself and not the number.
  std::optional<std::uint16_t> SlotTypeNumber(const std::string& name) {
    if (name == "-") {
      return 0;
    }
    if (name == "FREE") {
      return kFreeFeatureSlotType;
    }
    for (std::uint16_t t = 1; t < 12; ++t) {
      if (name == FeatureSlotTypeOf(t).name) {
        return t;
      }
    }
    Error("unknown slot type \"" + name + "\"");
    return std::nullopt;
  }

  // --- directives ------------------------------------------------------------------------

  void EndBlock() {
    // Moves a finished rule to the list and leaves type mode. At most one of line_draft_ and
    // in_type_ is set at a time, because every directive comes through here first; that is how
    // Continuation knows where an indented line belongs.
    if (line_draft_) {
      lines_.push_back(std::move(*line_draft_));
      line_draft_.reset();
    }
    in_type_ = 0;
  }

  // Each form is matched by its name and, for type and slots, by its word count too, so a slots
  // line with two types is reported as an unknown directive.
  void Directive(const std::vector<std::string>& w, const std::string& raw) {
    EndBlock();
    const std::string& d = w[0];
    if (d == "type" && w.size() == 2) {
      // A second declaration of a type is reported but still opens the block, so its feature lines
      // are read as features and do not each raise an error of their own.
      if (auto t = SlotTypeNumber(w[1]); t && *t >= 1 && *t < 12) {
        if (declared_types_.count(*t)) {
          Error("slot type " + w[1] + " declared twice");
        }
        declared_types_.insert(*t);
        in_type_ = *t;
      }
    } else if (d == "slots" && w.size() == 5) {
      auto code = Symbol(w[1]);
      std::array<std::uint16_t, 3> types{};
      bool ok = code.has_value();
      // All three names are looked up even after one fails, so a single run reports each bad one.
      // The entry is stored only when the symbol and all types are known; a later slots line for
      // the same symbol replaces it.
      for (int k = 0; k < 3; ++k) {
        auto t = SlotTypeNumber(w[2 + k]);
        ok = ok && t.has_value();
        types[k] = t.value_or(0);
      }
      if (ok) {
        slot_types_[*code] = types;
      }
    } else if (d == "extra-free") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        extra_free_.push_back(w[i]);
      }
    } else if (d == "class") {
      Class(w);
    } else if (d == "commalist-conjunct") {
      // Kept as text and compiled in Finish, because its place in the pool is known only after all
      // other pool items are written. It may therefore stand before the type it names. A second
      // such line replaces the first.
      comma_constraint_line_ = raw;
      comma_constraint_at_ = {file_, line_};
    } else if (d == "rule") {
      Rule(w);
    } else {
      Error("unknown directive \"" + d + "\"");
    }
  }

  void Continuation(const std::vector<std::string>& w, const std::string& raw) {
    if (in_type_ != 0) {
      FeatureLine(w);
    } else if (line_draft_) {
      RuleLine(w, raw);
    } else {
      Error("indented line outside a type or rule");
    }
  }

  // --- features --------------------------------------------------------------------------

  void FeatureLine(const std::vector<std::string>& w) {
    // Reads "name width L=value ..." or "spare count width L=value ..." and appends to the list of
    // the open type. The order of the lines fixes both the bit positions and the feature numbers,
    // so moving a line changes the encoding of every feature after it.
    std::vector<Feature>& list = type_features_[in_type_];
    int count = 1;
    std::size_t first = 0;
    std::string name;
    if (w[0] == "spare") {
      if (w.size() < 3) {
        Error("spare needs a count, a width and letters");
        return;
      }
      count = std::stoi(w[1]);
      first = 1;
      name = "spare";
    } else {
      name = w[0];
    }
    if (w.size() < first + 2) {
      Error("a feature needs a width and letters");
      return;
    }
    Feature f;
    f.name = name;
    try {
      f.def.width = static_cast<std::uint16_t>(std::stoi(w[first + 1]));
    } catch (...) {
      Error("bad feature width \"" + w[first + 1] + "\"");
      return;
    }
    if (f.def.width < 1 || f.def.width > 5) {
      Error("feature width must be 1 to 5");
      return;
    }
    std::set<int> values;
    for (std::size_t i = first + 2; i < w.size(); ++i) {
      const std::string& item = w[i];
      if (item.size() < 3 || item[1] != '=') {
        Error("letter \"" + item + "\" is not written L=value");
        return;
      }
      const char letter = item[0];
      if (std::string("&*@XYZ").find(letter) != std::string::npos) {
        Error(std::string("letter ") + letter + " is a wildcard of tree-rule patterns");
      }
      const int value = std::stoi(item.substr(2));
      // A value must fit the width: width 2 takes 0 to 3, so a 4 is reported. With the limit of 5
      // bits no value exceeds 31.
      if (value < 0 || value >= (1 << f.def.width)) {
        Error("value " + std::to_string(value) + " does not fit width " + std::to_string(f.def.width));
      }
      if (!values.insert(value).second) {
        Warning(std::string("letter ") + letter +
                " repeats a value: only the first letter is ever written back");
      }
      f.def.letters.emplace_back(letter, static_cast<std::uint8_t>(value));
    }
    if (f.def.letters.size() > FeatureDefinition::kMaxLetters) {
      Error("more than 50 letters");
    }
    for (int i = 0; i < count; ++i) {
      // Spares are named after their place in the list, which keeps the names unique. With four
      // features already there, "spare 2 1" adds spare4 and spare5, one bit each, side by side.
      Feature copy = f;
      if (count > 1 || name == "spare") {
        copy.name = "spare" + std::to_string(list.size());
      }
      // Features lie one after the other from bit 0, so constraints can be encoded at once.
      copy.def.position =
          list.empty() ? 0 : static_cast<std::uint16_t>(list.back().def.position + list.back().def.width);
      list.push_back(copy);
    }
  }

  // Copies the features of each type into one table, at the type's first index. A type that is
  // missing or has the wrong number of features is left out, as it would run over its neighbour's
  // rows or leave a gap in its own.
  void BuildFeatures() {
    result_.grammar.features.assign(kFeatureDefinitionCount, FeatureDefinition{});
    for (std::uint16_t t = 1; t < 12; ++t) {
      const FeatureSlotTypeInfo& info = FeatureSlotTypeOf(t);
      std::vector<Feature>& list = type_features_[t];
      if (!declared_types_.count(t)) {
        Error(std::string("slot type ") + info.name + " is not declared");
        continue;
      }
      if (list.size() != info.features) {
        Error(std::string("slot type ") + info.name + " declares " + std::to_string(list.size()) +
              " features, it has " + std::to_string(info.features));
        continue;
      }
      // Positions are computed again from the finished list and come out as FeatureLine set them,
      // which they must: the constraint masks of the rules were built from the earlier ones.
      std::uint16_t position = 0;
      for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].def.position = position;
        position = static_cast<std::uint16_t>(position + list[i].def.width);
        result_.grammar.features[info.firstFeature + i] = list[i].def;
      }
      // The sum of all widths must fit the slot. A slot of 2 words has room for 32 bits, so a
      // feature that starts at bit 30 with width 3 would be reported.
      if (position > 16 * info.words) {
        Error(std::string("the features of ") + info.name + " take " + std::to_string(position) +
              " bits, the slot has " + std::to_string(16 * info.words));
      }
    }
    // The rows other code relies on.
    struct Telling {
      int number;
      std::uint16_t width, position;
      std::vector<std::pair<char, std::uint8_t>> letters;
    };
    // Each row gives the number in the full table, then width, position and letters. The letters
    // are compared in order, so a grammar that lists the same letters in another sequence is
    // rejected as well.
    const Telling telling[] = {
        {0, 1, 0, {{'0', 1}, {'1', 0}}},
        {1, 2, 1, {{'0', 1}, {'1', 0}, {'2', 2}}},
        {2, 3, 3, {{'1', 4}, {'2', 6}, {'0', 1}, {'_', 0}}},
        {3, 2, 6, {{'1', 2}, {'0', 1}, {'_', 0}}},
        {53, 5, 0, {{'C', 28}, {'P', 12}, {'S', 20}}},
        {65, 5, 0, {{'S', 20}, {'P', 12}, {'C', 28}, {'J', 2}, {'0', 1}}},
        {89, 2, 0, {{'S', 2}, {'P', 1}, {'C', 3}, {'_', 0}}},
        {158, 1, 0, {{'_', 0}, {'1', 1}}},
    };
    {
      for (const Telling& t : telling) {
        const FeatureDefinition& d = result_.grammar.features[t.number];
        if (d.width != t.width || d.position != t.position || d.letters != t.letters) {
          Error("feature definition " + std::to_string(t.number) + " must be as the analysis expects it");
        }
      }
    }
  }

  // Searches one type by name and returns null when it is not there. The index, if wanted, counts
  // from 0 within the type. The pointer leads into the type's list, so it must not be kept while
  // features are still being added.
  FeatureDefinition* FindFeature(std::uint16_t type, const std::string& name, int* index) {
    auto& list = type_features_[type];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) {
        if (index) {
          *index = static_cast<int>(i);
        }
        return &list[i].def;
      }
    }
    return nullptr;
  }

  // --- hierarchy -------------------------------------------------------------------------

  void Class(const std::vector<std::string>& w) {
    // class <name> <value> [special] [parent | !parent ...]
    if (w.size() < 3) {
      Error("class needs a name and a value");
      return;
    }
    // Class numbers start at 1 here; 0 or less means the name is unknown. The same test is used
    // for parents, where a bad name drops just that parent and the class is kept.
    const int number = SemanticClassNumber(w[1]);
    if (number <= 0) {
      Error("\"" + w[1] + "\" is not a semantic class name");
      return;
    }
    ClassDraft c;
    c.value = static_cast<std::uint16_t>(std::stoi(w[2]));
    c.file = file_;
    c.line = line_;
    for (std::size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "special") {
        c.special = true;
        continue;
      }
      // A leading ! marks the link to this parent as an exclusion. The mark belongs to the link,
      // not to the parent: another class may name the same parent without it.
      const bool exclusion = w[i][0] == '!';
      const std::string parent = exclusion ? w[i].substr(1) : w[i];
      const int p = SemanticClassNumber(parent);
      if (p <= 0) {
        Error("\"" + parent + "\" is not a semantic class name");
        continue;
      }
      c.parents.emplace_back(p, exclusion);
    }
    if (classes_.count(number)) {
      Error("class " + w[1] + " declared twice");
    }
    classes_[number] = c;
  }

  // Lists for every declared class the class itself and all classes above it, so that a lookup
  // needs no walk up the tree. This has to wait for the end of the input, as a class may name a
  // parent that is declared later.
  void BuildHierarchy() {
    CompiledGrammar& g = result_.grammar;
    g.classes.assign(kSemanticClassCount, SemanticClassRecord{});
    std::set<std::uint16_t> values;
    for (const auto& [number, c] : classes_) {
      values.insert(c.value);
    }
    // The set sorts the values and drops repeats. Classes with the values 10, 30, 10 and 20 give
    // 10, 20, 30, and the class with 30 gets level index 2.
    g.levelValues.assign(values.begin(), values.end());
    for (const auto& [number, c] : classes_) {
      std::map<int, bool> run;  // class -> exclusion
      // A walk with its own stack, starting from the class itself, so each list has at least one
      // entry. The flag on the stack tells whether an exclusion link lies on the way up to that
      // class.
      std::vector<std::pair<int, bool>> stack{{number, false}};
      std::set<int> onPath;
      while (!stack.empty()) {
        auto [k, excl] = stack.back();
        stack.pop_back();
        if (run.count(k)) {
          // A class met again only merges its exclusion mark and is not expanded a second time.
          // This also ends the walk when classes above this one form a ring.
          run[k] = run[k] || excl;
          continue;
        }
        run[k] = excl;
        if (run.size() > kSemanticClassCount) {
          break;
        }
        auto it = classes_.find(k);
        if (it == classes_.end()) {
          // The input has been read to its end, so the message would name its last line; it is set
          // to the line of the class whose ancestors are being collected.
          file_ = c.file;
          line_ = c.line;
          Error("class \"" + std::string(SemanticClassName(k)) + "\" is named as a parent but not declared");
          continue;
        }
        for (auto [p, e] : it->second.parents) {
          if (p == number) {
            file_ = c.file;
            line_ = c.line;
            Error("class \"" + std::string(SemanticClassName(number)) + "\" is its own ancestor");
            continue;
          }
          // The mark is passed upward: once a link is an exclusion, the classes reached through it
          // are marked too. If A names !B and B names C, then A's list holds B and C as
          // exclusions.
          stack.emplace_back(p, excl || e);
        }
      }
      // Each record points to its stretch of the shared ancestor list by start and count. Within a
      // stretch the entries stand by class number, because the map is ordered by it.
      SemanticClassRecord& r = g.classes[number];
      r.firstAncestor = static_cast<std::uint16_t>(g.ancestors.size());
      r.ancestorCount = static_cast<std::uint16_t>(run.size());
      r.levelIndex = static_cast<std::uint16_t>(
          std::lower_bound(g.levelValues.begin(), g.levelValues.end(), c.value) - g.levelValues.begin());
      r.flags = c.special ? 0 : 1;
      for (auto [k, excl] : run) {
        auto it = classes_.find(k);
        g.ancestors.push_back({static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(excl ? 1 : 0),
                               static_cast<float>(it == classes_.end() ? 0 : it->second.value)});
      }
    }
  }

  // --- rules -----------------------------------------------------------------------------

  std::optional<Daughter> ParseDaughter(const std::string& written) {
    // Strips the marks from the end in whatever order they stand, so N'^ and N^' mean the same.
    // The written form is kept beside the bare name, since references in the rule's lines may use
    // either.
    Daughter d;
    d.written = written;
    std::string name = written;
    while (!name.empty() && (name.back() == '\'' || name.back() == '^')) {
      (name.back() == '\'' ? d.key : d.caret) = true;
      name.pop_back();
    }
    d.name = name;
    auto code = Symbol(name);
    if (!code) {
      return std::nullopt;
    }
    d.code = *code;
    return d;
  }

  // Opens a new rule; the indented lines after it fill the draft. All symbols are looked up before
  // the rule is given up, so one pass reports every unknown name in it.
  void Rule(const std::vector<std::string>& w) {
    // rule LHS -> D1 [D2 ...]
    if (w.size() < 4 || w[2] != "->") {
      Error("a rule is written: rule LHS -> D1 [D2 ...]");
      return;
    }
    LineDraft draft;
    draft.file = file_;
    draft.sourceLine = line_;
    draft.printedLine = printed_;
    auto lhs = ParseDaughter(w[1]);
    bool ok = lhs.has_value();
    if (lhs) {
      draft.lhs = *lhs;
      if (lhs->caret) {
        Error("^ belongs to daughters");
      }
    }
    for (std::size_t i = 3; i < w.size(); ++i) {
      auto d = ParseDaughter(w[i]);
      ok = ok && d.has_value();
      if (d) {
        draft.rhs.push_back(*d);
      }
    }
    if (draft.rhs.size() > 8) {
      Error("a line takes at most 8 daughters");
      ok = false;
    }
    if (ok) {
      line_draft_ = std::move(draft);
    } else {
      // An empty draft stands in for the bad rule. RuleLine then swallows its indented lines
      // instead of reporting each, and Finish passes over it because it has no daughters.
      line_draft_ = LineDraft{};
      line_draft_->rhs.clear();
      bad_rule_ = true;
    }
  }

  // A daughter reference: $k (1-based) or the daughter as written, or its symbol name.
  int DaughterIndex(const LineDraft& d, const std::string& ref, std::size_t from = 0) {
    // $2 means the second daughter, index 1. A number outside the line falls through to the name
    // search and ends in the error below.
    if (ref.size() > 1 && ref[0] == '$') {
      const int k = std::atoi(ref.c_str() + 1);
      if (k >= 1 && k <= static_cast<int>(d.rhs.size())) {
        return k - 1;
      }
    }
    // A symbol that stands twice is found from `from` on first (jp names them in order).
    for (std::size_t pass = 0; pass < 2; ++pass) {
      // The first pass starts at from, the second covers the whole line. In each, the written form
      // is tried before the bare name, so in a line with N and N' the reference N' finds the
      // marked one and not the first N.
      for (std::size_t i = pass == 0 ? from : 0; i < d.rhs.size(); ++i) {
        if (d.rhs[i].written == ref) {
          return static_cast<int>(i);
        }
      }
      for (std::size_t i = pass == 0 ? from : 0; i < d.rhs.size(); ++i) {
        if (d.rhs[i].name == ref) {
          return static_cast<int>(i);
        }
      }
    }
    Error("\"" + ref + "\" is no daughter of this line");
    return -1;
  }

  std::uint16_t DaughterSlotType(const LineDraft& d, int daughter, int slot) {
    // The table is indexed with [], so a symbol without a slots line yields type 0 for all slots,
    // which Constraint then reports as having no features. Slots lines must come before the rules
    // that use their symbols.
    return slot_types_[d.rhs[daughter].code][slot];
  }

  // "D.k" or "D.k.feature"; the feature's number within the slot type goes to *feature.
  bool SlotRef(const LineDraft& d, const std::string& ref, int* daughter, int* slot, int* feature) {
    // A feature pointer also says which form is wanted: with one, three parts are required,
    // without one, exactly two. So $1.0 is a slot reference and $1.0.x, with x a feature of that
    // slot's type, a feature reference.
    const std::vector<std::string> parts = Split(ref, '.');
    if (parts.size() < 2 || parts.size() > 3 || parts[1].size() != 1 || parts[1][0] < '0' ||
        parts[1][0] > '2') {
      Error("\"" + ref + "\" is not D.slot" + std::string(feature ? ".feature" : ""));
      return false;
    }
    *daughter = DaughterIndex(d, parts[0]);
    *slot = parts[1][0] - '0';
    if (*daughter < 0) {
      return false;
    }
    if (feature) {
      if (parts.size() != 3) {
        Error("\"" + ref + "\" names no feature");
        return false;
      }
      const std::uint16_t type = DaughterSlotType(d, *daughter, *slot);
      if (!FindFeature(type, parts[2], feature)) {
        Error("slot " + parts[1] + " of " + d.rhs[*daughter].name + " (" + FeatureSlotTypeOf(type).name +
              ") has no feature \"" + parts[2] + "\"");
        return false;
      }
    } else if (parts.size() != 2) {
      Error("\"" + ref + "\" names a feature where a slot is meant");
      return false;
    }
    return true;
  }

  // "{feat+L feat-L ...}" (possibly split over words) or "\"name\"" for a free-feature slot.
  std::optional<ConstraintSpec> Constraint(std::uint16_t type, const std::string& text) {
    // Turns the written form into bit masks at once, using the positions the features have now.
    // The type must therefore be declared above the rule. No value is returned after an error, and
    // callers then add nothing to the draft.
    ConstraintSpec c;
    c.type = type;
    std::string t = text;
    while (!t.empty() && t.back() == ' ') {
      t.pop_back();
    }
    // A quoted name switches to the free-feature type whatever type the slot has, and needs no
    // masks.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
      c.type = kFreeFeatureSlotType;
      c.freeFeature = FreeFeatureNumber(t.substr(1, t.size() - 2));
      return c;
    }
    if (t.size() < 2 || t.front() != '{' || t.back() != '}') {
      Error("a constraint is written {feature+L feature-L ...} or \"free-feature\"");
      return std::nullopt;
    }
    if (type == 0 || type == kFreeFeatureSlotType) {
      Error("this slot has no features to constrain");
      return std::nullopt;
    }
    const std::uint16_t words = FeatureSlotTypeOf(type).words;
    c.required.assign(words, 0);
    c.forbidden.assign(words, 0);
    std::string body = t.substr(1, t.size() - 2);
    // Semicolons only separate, so they may be used in place of blanks between the items.
    std::replace(body.begin(), body.end(), ';', ' ');
    for (const std::string& item : Words(body)) {
      const auto sign = item.find_first_of("+-");
      if (sign == std::string::npos || sign + 1 >= item.size()) {
        Error("\"" + item + "\" is not feature+L or feature-L");
        return std::nullopt;
      }
      const std::string name = item.substr(0, sign);
      FeatureDefinition* f = FindFeature(type, name, nullptr);
      if (!f) {
        Error(std::string("slot type ") + FeatureSlotTypeOf(type).name + " has no feature \"" + name + "\"");
        return std::nullopt;
      }
      // Several letters after one sign are joined by OR in the same mask. With letters of value 4
      // and 6 in a feature of width 3, naming both sets the same bits as naming the 6 alone.
      for (std::size_t i = sign + 1; i < item.size(); ++i) {
        const char letter = item[i];
        auto it =
            std::find_if(f->letters.begin(), f->letters.end(), [&](auto& l) { return l.first == letter; });
        if (it == f->letters.end()) {
          Error(std::string("feature ") + name + " has no letter " + letter);
          return std::nullopt;
        }
        std::vector<std::uint16_t>& mask = item[sign] == '+' ? c.required : c.forbidden;
        // The highest bit of a value goes to the lowest position, and position 0 is the top bit of
        // word 0. Width 3 at position 3 with value 6, binary 110, sets positions 3 and 4, so the
        // mask is 0x1000 | 0x0800 = 0x1800. A letter of value 0 sets no bit.
        for (unsigned j = 0; j < f->width; ++j) {
          if ((it->second >> (f->width - 1 - j)) & 1u) {
            const unsigned p = f->position + j;
            mask[p / 16] |= static_cast<std::uint16_t>(0x8000u >> (p % 16));
          }
        }
      }
    }
    return c;
  }

  // Declared names are numbered on from the built-in ones, so the first extra-free name gets
  // kBuiltInFreeFeatureCount + 1. The name must be declared before its first use, and inserting
  // one in the middle shifts the numbers after it. 0 stands for the error case.
  std::uint16_t FreeFeatureNumber(const std::string& name) {
    // The built-in names and the grammar's declared ones, in declaration order.
    for (std::uint16_t i = 1; i <= kBuiltInFreeFeatureCount; ++i) {
      if (FreeFeatureName(i) == name) {
        return i;
      }
    }
    for (std::size_t i = 0; i < extra_free_.size(); ++i) {
      if (extra_free_[i] == name) {
        return static_cast<std::uint16_t>(kBuiltInFreeFeatureCount + 1 + i);
      }
    }
    Error("free feature \"" + name + "\" is neither built in nor declared by extra-free");
    return 0;
  }

  // Handles one indented line of a rule. A line with the right key but the wrong number of words
  // ends in the last branch, as malformed. Lines that set a single value may be repeated, and the
  // last one holds.
  void RuleLine(const std::vector<std::string>& w, const std::string& raw) {
    if (bad_rule_ && line_draft_->rhs.empty()) {
      return;  // the rule line was already reported
    }
    LineDraft& d = *line_draft_;
    const std::string& key = w[0];
    // Constraints are taken from the raw text and not from the words, because the braces may
    // enclose blanks.
    auto rest = [&]() {
      const auto at = raw.find(key);
      return raw.substr(at + key.size());
    };
    if (key == "p" && w.size() == 2) {
      const double p = std::atof(w[1].c_str());
      if (!(p > 0.0 && p <= 1.0)) {
        Error("a probability lies in (0, 1]");
        return;
      }
      // Stored as the base-10 logarithm times 2048: 1 gives 0, 0.1 gives -2048. With p at most 1
      // the result is never positive. An lp line gives the stored number directly.
      d.logProbability = static_cast<std::int16_t>(std::lround(std::log10(p) * 2048.0));
    } else if (key == "lp" && w.size() == 2) {
      d.logProbability = static_cast<std::int16_t>(std::atoi(w[1].c_str()));
    } else if (key == "dialog" && w.size() == 2) {
      d.dialogKey = static_cast<std::int16_t>(std::atoi(w[1].c_str()));
    } else if (key == "balance" && w.size() == 2) {
      d.balance = static_cast<float>(std::atof(w[1].c_str()));
    } else if (key == "start" && w.size() == 2) {
      d.start = static_cast<std::uint8_t>(std::atoi(w[1].c_str()));
    } else if (key == "capseq" && w.size() == 1) {
      d.capseq = true;
    } else if (key == "commalist" && w.size() == 1) {
      d.commalist = true;
    } else if (key == "need" && w.size() >= 3) {
      int daughter = 0, slot = 0;
      if (!SlotRef(d, w[1], &daughter, &slot, nullptr)) {
        return;
      }
      // The text after the slot reference is the constraint. Its type follows from the daughter's
      // symbol, while give names a type itself because the constraint is put on the result.
      const std::string text = rest().substr(rest().find(w[1]) + w[1].size());
      auto c = Constraint(DaughterSlotType(d, daughter, slot), Trim(text));
      if (c) {
        d.needs.emplace_back(daughter, slot, *c);
      }
    } else if (key == "give" && w.size() >= 4) {
      if (w[1].size() != 1 || w[1][0] < '0' || w[1][0] > '2') {
        Error("give names a slot 0 to 2");
        return;
      }
      auto type = SlotTypeNumber(w[2]);
      if (!type) {
        return;
      }
      const std::string r = rest();
      const std::string text = r.substr(r.find(w[2]) + w[2].size());
      auto c = Constraint(*type, Trim(text));
      if (c) {
        d.gives.emplace_back(w[1][0] - '0', *c);
      }
    } else if (key == "f" && w.size() >= 2) {
      FeatureOp(d, w);
    } else if (key == "s" && w.size() >= 2) {
      SemanticOp(d, w);
    } else if (key == "jp") {
      d.hasJp = true;
      // next is the daughter expected now. Inserts and traces do not move it on, daughters must
      // match it exactly, and at the end it must equal the number of daughters, so each appears
      // once and in order.
      int next = 0;
      for (std::size_t i = 1; i < w.size(); ++i) {
        JpItem item;
        item.written = w[i];
        static const std::map<std::string, std::uint8_t> kTraces = {{"<e>", 24},  {"<t>", 25},  {"<t2>", 26},
                                                                    {"<t3>", 27}, {"<t4>", 28}, {"<de>", 29}};
        if (w[i][0] == '+') {
          std::string name = w[i].substr(1);
          // A ! at the end of an insert marks it with the edge-flag kind. It is taken off before
          // the symbol is looked up.
          if (!name.empty() && name.back() == '!') {
            item.insertKind = GrammarTemplateNode::kEdgeFlag;
            name.pop_back();
          }
          auto code = Symbol(name);
          if (!code) {
            return;
          }
          item.insert = *code;
        } else if (auto t = kTraces.find(w[i]); t != kTraces.end()) {
          item.trace = t->second;
        } else {
          item.daughter = DaughterIndex(d, w[i], static_cast<std::size_t>(next));
          if (item.daughter < 0) {
            return;
          }
          if (item.daughter != next) {
            Error("jp lists the daughters in their order; reordering is conv's work");
            return;
          }
          ++next;
        }
        d.jp.push_back(item);
      }
      if (next != static_cast<int>(d.rhs.size())) {
        Error("jp must list every daughter");
      }
    } else if (key == "conv" && w.size() >= 2) {
      // The old content is dropped first, so a second conv line replaces the first. Each bar opens
      // a further mode; a mode with no items is allowed and gives no entry of its own.
      d.conv.assign(1, {});
      d.convLine = line_;
      for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "|") {
          d.conv.emplace_back();
        } else {
          d.conv.back().push_back(w[i]);
        }
      }
      if (d.conv.size() > 2) {
        Error("conv has two modes at most");
      }
    } else {
      Error("unknown or malformed rule line \"" + key + "\"");
    }
  }

  static std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    const auto b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }

  // Reads an f line into an operation and checks its references. Which side of a row each daughter
  // stands on is not known here; EmitLine settles that and reports pairs that do not fit.
  void FeatureOp(LineDraft& d, const std::vector<std::string>& w) {
    OpSpec op;
    op.line = line_;
    const std::string& name = w[1];
    if ((name == "unify" || name == "meet" || name == "same") && w.size() == 4) {
      op.kind = name == "unify" ? OpSpec::kUnify : name == "meet" ? OpSpec::kMeet : OpSpec::kSame;
      // unify compares single features and so needs D.slot.feature on both sides; meet and same
      // take whole slots, where a feature name is an error.
      const bool withFeature = op.kind == OpSpec::kUnify;
      if (!SlotRef(d, w[2], &op.leftDaughter, &op.leftSlot, withFeature ? &op.leftFeature : nullptr) ||
          !SlotRef(d, w[3], &op.rightDaughter, &op.rightSlot, withFeature ? &op.rightFeature : nullptr)) {
        return;
      }
    } else if (name == "copy" && w.size() == 5 && w[3] == "->") {
      op.kind = OpSpec::kCopy;
      if (!SlotRef(d, w[2], &op.leftDaughter, &op.leftSlot, nullptr)) {
        return;
      }
      op.target = std::atoi(w[4].c_str());
    } else if (name == "set" && w.size() == 3) {
      op.kind = OpSpec::kSet;
      const std::vector<std::string> parts = Split(w[2], '.');
      if (parts.size() != 2) {
        Error("set is written: f set slot.feature");
        return;
      }
      op.target = std::atoi(parts[0].c_str());
      // The feature of set is looked up in the slot type of the rule's left side, because the
      // operation writes to the result and not to a daughter.
      const std::uint16_t type = slot_types_[d.lhs.code][op.target % 3];
      if (!FindFeature(type, parts[1], &op.targetFeature)) {
        Error("slot " + parts[0] + " of " + d.lhs.name + " has no feature \"" + parts[1] + "\"");
        return;
      }
    } else if (name == "put" && w.size() == 3) {
      op.kind = OpSpec::kPut;
      op.target = std::atoi(w[2].c_str());
    } else {
      Error("unknown feature operation \"" + name + "\"");
      return;
    }
    if (op.target < 0 || op.target > 2) {
      Error("work slots are 0 to 2");
      return;
    }
    d.ops.push_back(op);
  }

  // "D.k", k a semantic slot 0 to 3 (3 only ever receives copies).
  bool SemSlotRef(const LineDraft& d, const std::string& ref, int* daughter, int* slot) {
    const std::vector<std::string> parts = Split(ref, '.');
    if (parts.size() != 2 || parts[1].size() != 1 || parts[1][0] < '0' || parts[1][0] > '3') {
      Error("\"" + ref + "\" is not D.slot with a semantic slot 0 to 3");
      return false;
    }
    *daughter = DaughterIndex(d, parts[0]);
    *slot = parts[1][0] - '0';
    return *daughter >= 0;
  }

  // Reads an s line. The numbers in kCompare go into the operation word as they are. From 4 upward
  // they stay clear of the 0 to 3 used for feature operations, which share the same word format.
  void SemanticOp(LineDraft& d, const std::vector<std::string>& w) {
    static const std::map<std::string, unsigned> kCompare = {{"agree", 4},       {"unify", 5},
                                                             {"match", 6},       {"partitive", 7},
                                                             {"fresh-unify", 8}, {"partitive-right", 9}};
    SemOpSpec op;
    op.line = line_;
    const std::string& name = w[1];
    if (auto c = kCompare.find(name); c != kCompare.end() && w.size() == 4) {
      op.kind = 1;
      op.g = c->second;
      if (!SemSlotRef(d, w[2], &op.leftDaughter, &op.leftSlot) ||
          !SemSlotRef(d, w[3], &op.rightDaughter, &op.rightSlot)) {
        return;
      }
      // A unary line has no right side, so EmitLine could not split the comparison between two
      // children.
      if (d.rhs.size() < 2) {
        Error("a semantic comparison needs two daughters");
        return;
      }
    } else if ((name == "copy" || name == "copy-vsf") && w.size() == 5 && w[3] == "->") {
      op.kind = 2;
      op.g = name == "copy" ? 4 : 14;
      if (!SemSlotRef(d, w[2], &op.leftDaughter, &op.leftSlot)) {
        return;
      }
      op.target = std::atoi(w[4].c_str());
    } else if (name == "put" && w.size() == 3) {
      op.kind = 4;
      op.target = std::atoi(w[2].c_str());
    } else if ((name == "place" || name == "nonagent") && w.size() == 2) {
      op.kind = 5;
      op.g = name == "place" ? 10 : 12;
    } else {
      Error("unknown semantic operation \"" + name + "\"");
      return;
    }
    if (op.target < 0 || op.target > 3) {
      Error("semantic slots are 0 to 3");
      return;
    }
    d.semOps.push_back(op);
  }

  // --- emitting ----------------------------------------------------------------------------

  std::uint16_t PoolItem(const std::vector<std::uint16_t>& words) {
    // Equal word lists share one item, whether they are constraints or operations, since an item
    // is nothing but its words. The returned number counts groups of four words: an item that
    // starts at word 12 has number 3.
    auto it = pool_items_.find(words);
    if (it != pool_items_.end()) {
      return it->second;
    }
    std::vector<std::uint16_t>& pool = result_.grammar.pool;
    while (pool.size() % 4) {
      pool.push_back(0);
    }
    const std::size_t number = pool.size() / 4;
    // The place of the comma-list constraint is fixed and must stay free. Numbers must also fit
    // the 16 bits that the rows have for them. The 0 returned on error reads as "no item".
    if (number == kCommaListConstraint || number > 0xFFFF) {
      Error("the pool is full");
      return 0;
    }
    pool.insert(pool.end(), words.begin(), words.end());
    while (pool.size() % 4) {
      pool.push_back(0);
    }
    pool_items_.emplace(words, static_cast<std::uint16_t>(number));
    return static_cast<std::uint16_t>(number);
  }

  // The first word is the type, with 0x100 added if a required mask follows and 0x200 if a
  // forbidden one does. For type 6 with only a required mask of two words, the item is 0x106 and
  // those two words. A reader needs the two flags to know what follows.
  static std::vector<std::uint16_t> ConstraintWords(const ConstraintSpec& c) {
    std::vector<std::uint16_t> words;
    if (c.freeFeature) {
      words = {kFreeFeatureSlotType, *c.freeFeature};
      return words;
    }
    const bool req = std::any_of(c.required.begin(), c.required.end(), [](auto v) { return v != 0; });
    const bool forb = std::any_of(c.forbidden.begin(), c.forbidden.end(), [](auto v) { return v != 0; });
    words.push_back(static_cast<std::uint16_t>(c.type | (req ? 0x100 : 0) | (forb ? 0x200 : 0)));
    if (req) {
      words.insert(words.end(), c.required.begin(), c.required.end());
    }
    if (forb) {
      words.insert(words.end(), c.forbidden.begin(), c.forbidden.end());
    }
    return words;
  }

  // Packs the kind in bits 12 up, g from bit 7, and two slot numbers of two bits each, h at bit 5
  // and s at bit 0. unify of left slot 0 with right slot 1 is (1, 1, 0, 1), which gives 0x1081.
  static std::uint16_t OpWord(unsigned kind, unsigned g, unsigned h, unsigned s) {
    return static_cast<std::uint16_t>((kind << 12) | (g << 7) | ((h & 3) << 5) | (s & 3));
  }

  // Writes one rule: its rows, its probability row, its line record and its conversions. The
  // operations are worked out first, because they decide which slots the inner rows must carry up.
  void EmitLine(LineDraft& d, std::uint16_t lineIndex) {
    file_ = d.file;
    line_ = d.sourceLine;
    const std::size_t n = d.rhs.size();
    // Rows: a unary or two-child line is one row; longer lines become a left-branching chain of
    // inner codes. All feature operations run on the top row: the inner rows only carry the slots
    // the top row reads of the earlier daughters.
    struct Carry {
      int daughter, slot, carrySlot;
    };
    std::vector<Carry> carries;
    const int lastDaughter = static_cast<int>(n) - 1;
    // Only the last daughter is a right child of the top row; the others reach it through the left
    // child. In a unary line the single daughter counts as left.
    auto isRight = [&](int daughter) { return n >= 2 && daughter == lastDaughter; };
    // Gives the slot in which the top row finds a slot of an earlier daughter. Short lines read it
    // directly. In longer ones it gets the next free carry slot, and a slot that is read twice
    // keeps its first one.
    auto leftSlotOf = [&](int daughter, int slot) -> int {
      if (n <= 2) {
        return slot;
      }
      for (const Carry& c : carries) {
        if (c.daughter == daughter && c.slot == slot) {
          return c.carrySlot;
        }
      }
      if (carries.size() == 3) {
        Error("the top row reads more than three slots of the earlier daughters");
        return 0;
      }
      carries.push_back({daughter, slot, static_cast<int>(carries.size())});
      return carries.back().carrySlot;
    };

    std::vector<std::uint16_t> topOps;
    std::vector<std::uint16_t> firstRowOps;  // tests over the first two daughters of a long line
    for (OpSpec& op : d.ops) {
      line_ = op.line;
      const bool overTwo = op.kind == OpSpec::kUnify || op.kind == OpSpec::kMeet || op.kind == OpSpec::kSame;
      if (overTwo && n >= 3 && op.leftDaughter + op.rightDaughter == 1 &&
          op.leftDaughter != op.rightDaughter) {
        // Both daughters are the children of the first row: the test runs there.
        if (op.leftDaughter == 1) {
          // The operands are turned so that the left one belongs to daughter 0, whatever order the
          // line was written in.
          std::swap(op.leftSlot, op.rightSlot);
          std::swap(op.leftFeature, op.rightFeature);
        }
        const unsigned g = op.kind == OpSpec::kUnify ? 1 : op.kind == OpSpec::kMeet ? 2 : 3;
        firstRowOps.push_back(
            OpWord(1, g, static_cast<unsigned>(op.leftSlot), static_cast<unsigned>(op.rightSlot)));
        // Only unify has operands after its word: the two feature numbers, left before right. The
        // other comparisons are a single word.
        if (g == 1) {
          firstRowOps.push_back(static_cast<std::uint16_t>(op.leftFeature));
          firstRowOps.push_back(static_cast<std::uint16_t>(op.rightFeature));
        }
        continue;
      }
      switch (op.kind) {
        case OpSpec::kUnify:
        case OpSpec::kMeet:
        case OpSpec::kSame: {
          // The row format has a fixed left and right, so a comparison written the other way round
          // is swapped. If both daughters still lie on one side after this, no single row could
          // run it.
          if (isRight(op.leftDaughter) && !isRight(op.rightDaughter)) {
            std::swap(op.leftDaughter, op.rightDaughter);
            std::swap(op.leftSlot, op.rightSlot);
            std::swap(op.leftFeature, op.rightFeature);
          }
          if (isRight(op.leftDaughter) || !isRight(op.rightDaughter)) {
            Error("an operation over two daughters takes one from each side of the row");
            continue;
          }
          const unsigned g = op.kind == OpSpec::kUnify ? 1 : op.kind == OpSpec::kMeet ? 2 : 3;
          const int h = leftSlotOf(op.leftDaughter, op.leftSlot);
          topOps.push_back(OpWord(1, g, static_cast<unsigned>(h), static_cast<unsigned>(op.rightSlot)));
          if (g == 1) {
            topOps.push_back(static_cast<std::uint16_t>(op.leftFeature));
            topOps.push_back(static_cast<std::uint16_t>(op.rightFeature));
          }
          break;
        }
        case OpSpec::kCopy:
          // The kind tells the side of the source, 3 for the right child and 2 for the left. The
          // target stands in the h field and the source slot in the s field.
          if (isRight(op.leftDaughter)) {
            topOps.push_back(
                OpWord(3, 0, static_cast<unsigned>(op.target), static_cast<unsigned>(op.leftSlot)));
          } else {
            const int s = leftSlotOf(op.leftDaughter, op.leftSlot);
            topOps.push_back(OpWord(2, 0, static_cast<unsigned>(op.target), static_cast<unsigned>(s)));
          }
          break;
        case OpSpec::kSet:
          // Three words: the operation, the feature's number in its type, and the code of the
          // result symbol.
          topOps.push_back(OpWord(4, 1, static_cast<unsigned>(op.target), 0));
          topOps.push_back(static_cast<std::uint16_t>(op.targetFeature));
          topOps.push_back(d.lhs.code);
          break;
        case OpSpec::kPut:
          topOps.push_back(OpWord(4, 0, static_cast<unsigned>(op.target), 0));
          break;
      }
    }

    // Semantic operations follow every feature operation (the feature pass ends at the first of
    // them) and run on the top row too; the semantic slots of the earlier daughters of a long
    // line are carried up through the inner rows like their feature slots.
    std::vector<Carry> semCarries;
    // Works like leftSlotOf, with its own list and four places instead of three. Feature and
    // semantic slots are numbered apart, so carry slot 0 may be in use in both.
    auto leftSemSlotOf = [&](int daughter, int slot) -> int {
      if (n <= 2) {
        return slot;
      }
      for (const Carry& c : semCarries) {
        if (c.daughter == daughter && c.slot == slot) {
          return c.carrySlot;
        }
      }
      if (semCarries.size() == 4) {
        Error("the top row reads more than four semantic slots of the earlier daughters");
        return 0;
      }
      semCarries.push_back({daughter, slot, static_cast<int>(semCarries.size())});
      return semCarries.back().carrySlot;
    };
    // The place in the topOps list matters here: these words must all come after the feature
    // operations added above, so the two loops cannot be merged or exchanged.
    for (SemOpSpec op : d.semOps) {
      line_ = op.line;
      switch (op.kind) {
        case 1: {
          if (isRight(op.leftDaughter) && !isRight(op.rightDaughter)) {
            std::swap(op.leftDaughter, op.rightDaughter);
            std::swap(op.leftSlot, op.rightSlot);
          }
          if (isRight(op.leftDaughter) || !isRight(op.rightDaughter)) {
            Error("a semantic comparison takes one daughter from each side of the row");
            continue;
          }
          const int h = leftSemSlotOf(op.leftDaughter, op.leftSlot);
          topOps.push_back(OpWord(1, op.g, static_cast<unsigned>(h), static_cast<unsigned>(op.rightSlot)));
          break;
        }
        case 2:
          if (isRight(op.leftDaughter)) {
            topOps.push_back(
                OpWord(3, op.g, static_cast<unsigned>(op.target), static_cast<unsigned>(op.leftSlot)));
          } else {
            const int from = leftSemSlotOf(op.leftDaughter, op.leftSlot);
            topOps.push_back(OpWord(2, op.g, static_cast<unsigned>(op.target), static_cast<unsigned>(from)));
          }
          break;
        case 4:
          // g is 4 here, while the put of a feature operation has 0; that alone tells the two
          // apart.
          topOps.push_back(OpWord(4, op.g, static_cast<unsigned>(op.target), 0));
          break;
        default:
          topOps.push_back(OpWord(op.kind, op.g, 0, 0));
          break;
      }
    }
    line_ = d.sourceLine;

    // Probability row.
    ProbabilityRow prob{};
    prob[1] = d.dialogKey;
    prob[2] = d.logProbability;
    std::uint16_t probRow = 0;
    // Equal rows are shared. Row 0 is the all-zero one that Finish puts there, so a line with
    // probability 1 and no dialog key uses it and adds nothing.
    if (prob != ProbabilityRow{}) {
      auto it = prob_rows_.find(prob);
      if (it == prob_rows_.end()) {
        it = prob_rows_.emplace(prob, static_cast<std::uint16_t>(result_.grammar.probabilities.size())).first;
        result_.grammar.probabilities.push_back(prob);
      }
      probRow = it->second;
    }

    auto constraintNumbers = [&](int daughter) {
      std::array<std::uint16_t, 3> numbers{};
      for (const auto& [dd, slot, c] : d.needs) {
        if (dd == daughter) {
          // Number 0 means no constraint, which works because the pool begins with a reserved item
          // and real ones start at 1. Two constraints on one slot cannot both be stored, so the
          // second is an error.
          if (numbers[slot] != 0) {
            Error("two constraints on slot " + std::to_string(slot) + " of " + d.rhs[daughter].name);
          }
          numbers[slot] = PoolItem(ConstraintWords(c));
        }
      }
      return numbers;
    };

    // Start and capseq go on every row of the chain, so the inner rows are limited in the same way
    // as the rule itself.
    const std::uint8_t commonFlags = static_cast<std::uint8_t>(d.capseq ? GrammarRuleRow::kCapSeqOnly : 0);
    GrammarCode previous = 0;  // the inner code of the row below
    // Four daughters A B C D give three rows: A B makes I1, I1 C makes I2, and I2 D makes the left
    // side. They are written from the bottom up, since each needs the code of the one below.
    const std::size_t rowCount = n <= 2 ? 1 : n - 1;
    for (std::size_t r = 0; r < rowCount; ++r) {
      const bool top = r + 1 == rowCount;
      RowDraft row;
      row.row.earliestStart = d.start;
      row.row.flags = commonFlags;
      // Children of this row.
      Daughter first;
      int firstDaughter = -1;
      if (r == 0) {
        first = d.rhs[0];
        firstDaughter = 0;
      } else {
        first.code = previous;
      }
      int secondDaughter = n >= 2 ? (r == 0 ? 1 : static_cast<int>(r) + 1) : -1;
      // The key doubles the code and adds 1 for a marked child: code 5 gives 10 or 11. An inner
      // node is never marked, so the rows above the first always have an even first key.
      row.firstKey = static_cast<std::uint16_t>(first.code * 2 + (first.key ? 1 : 0));
      row.row.firstChild = first.code;
      if (first.caret) {
        row.row.flags |= GrammarRuleRow::kFirstMatchBit;
      }
      if (firstDaughter >= 0) {
        row.row.firstConstraints = constraintNumbers(firstDaughter);
      }
      if (secondDaughter >= 0) {
        const Daughter& second = d.rhs[secondDaughter];
        row.secondKey = static_cast<std::uint16_t>(second.code * 2 + (second.key ? 1 : 0));
        row.row.secondChild = second.code;
        if (second.caret) {
          row.row.flags |= GrammarRuleRow::kSecondMatchBit;
        }
        row.row.secondConstraints = constraintNumbers(secondDaughter);
      } else {
        row.secondKey = kUnaryKey;
      }
      // What belongs to the rule as a whole stands on the top row only: probability, balance,
      // result constraints, operations and the line label. Put on an inner row too, it would count
      // more than once for one use of the rule.
      if (top) {
        row.row.result = d.lhs.code;
        if (d.lhs.key) {
          row.row.flags |= GrammarRuleRow::kKeyBit;
        }
        if (d.dialogKey != 0) {
          row.row.flags |= GrammarRuleRow::kDomainProbabilities;
        }
        row.row.probabilityRow = probRow;
        row.row.balance = d.balance;
        for (const auto& [slot, c] : d.gives) {
          row.row.resultConstraints[slot] = PoolItem(ConstraintWords(c));
        }
        row.ops = topOps;
        row.label = lineIndex;
        row.comma = d.commalist ? 1 : 0;
      } else {
        // Inner codes become first keys, and 0x7FFF is the largest whose double plus 1 fits 16
        // bits. Each inner row takes a fresh code, so chains of different rules never join.
        if (next_inner_ > 0x7FFF) {
          Error("too many inner codes");
          return;
        }
        row.row.result = next_inner_++;
        previous = static_cast<GrammarCode>(row.row.result);
        if (r == 0) {
          row.ops = firstRowOps;
        }
        // Carry the slots the top row reads: from a daughter that is a child here, or on from the
        // inner node below.
        for (const Carry& c : carries) {
          // For A B C D with slot 2 of A carried in slot 0, the lowest row copies left slot 2 to 0
          // and the next one copies 0 to 0. A carried slot of C is left alone in the lowest row,
          // since C joins in the second.
          if (c.daughter == firstDaughter) {
            row.ops.push_back(
                OpWord(2, 0, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.slot)));
          } else if (c.daughter == secondDaughter) {
            row.ops.push_back(
                OpWord(3, 0, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.slot)));
          } else if (c.daughter < secondDaughter) {
            row.ops.push_back(
                OpWord(2, 0, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.carrySlot)));
          }
        }
        // The same three cases for semantic slots, with g 4 marking the copies as semantic. They
        // follow the feature copies here as well.
        for (const Carry& c : semCarries) {
          if (c.daughter == firstDaughter) {
            row.ops.push_back(
                OpWord(2, 4, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.slot)));
          } else if (c.daughter == secondDaughter) {
            row.ops.push_back(
                OpWord(3, 4, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.slot)));
          } else if (c.daughter < secondDaughter) {
            row.ops.push_back(
                OpWord(2, 4, static_cast<unsigned>(c.carrySlot), static_cast<unsigned>(c.carrySlot)));
          }
        }
      }
      rows_.push_back(std::move(row));
    }

    // The grammar line record.
    GrammarLine rec;
    rec.printedLine = d.printedLine;
    rec.firstElement = static_cast<std::uint16_t>(result_.grammar.elements.size());
    std::vector<JpItem> items = d.jp;
    // Without a jp line the output side is just the daughters in their order, so that conv has
    // items to name.
    if (!d.hasJp) {
      for (std::size_t i = 0; i < n; ++i) {
        JpItem item;
        item.daughter = static_cast<int>(i);
        item.written = d.rhs[i].written;
        items.push_back(item);
      }
    }
    GrammarLineElement pending;
    pending.firstTemplateNode = static_cast<std::uint16_t>(result_.grammar.templateNodes.size());
    for (const JpItem& item : items) {
      // An insert gets no element of its own. It is counted on the next child or trace, whose
      // element remembers where its inserts begin in the node table; they must therefore be stored
      // without gaps.
      if (item.daughter < 0 && item.trace == 0) {
        result_.grammar.templateNodes.push_back({item.insert, item.insertKind, 0});
        ++pending.insertCount;
        continue;
      }
      pending.code = item.trace ? item.trace : GrammarLineElement::kChild;
      pending.rhsItem = item.trace ? 0 : d.rhs[item.daughter].code;
      result_.grammar.elements.push_back(pending);
      pending = GrammarLineElement{};
      pending.firstTemplateNode = static_cast<std::uint16_t>(result_.grammar.templateNodes.size());
    }
    // A closing element is added even when nothing is pending, to hold inserts after the last
    // child. For "+X A B +Y" there are three elements: A with X before it, B, and the closing one
    // with Y.
    result_.grammar.elements.push_back(pending);
    rec.elementCount = static_cast<std::uint16_t>(result_.grammar.elements.size() - rec.firstElement);

    // Conversion entries: each mode's order of the children after the template.
    rec.firstConversion = static_cast<std::uint16_t>(result_.grammar.conversions.size());
    line_ = d.convLine;
    for (std::size_t mode = 0; mode < d.conv.size(); ++mode) {
      // The separator comes before the second mode even if the first wrote no entry, so a reader
      // can still tell which mode an entry belongs to.
      if (mode == 1) {
        result_.grammar.conversions.push_back({ConversionEntry::kSeparator, 0});
      }
      const std::vector<std::string>& order = d.conv[mode];
      // An order that starts with = gives conversion codes directly. "=12@S" stands for code 12
      // with the symbol S as target, and several may follow one another. Otherwise the mode names
      // items and the code is looked up.
      if (!order.empty() && order[0][0] == '=') {
        for (const std::string& raw : order) {
          // =code or =code@SYMBOL
          const auto at = raw.find('@');
          ConversionEntry e;
          e.code = static_cast<std::uint16_t>(
              std::atoi(raw.substr(1, at == std::string::npos ? raw.npos : at - 1).c_str()));
          if (at != std::string::npos) {
            if (auto code = Symbol(raw.substr(at + 1))) {
              e.target = *code;
            }
          }
          result_.grammar.conversions.push_back(e);
        }
        continue;
      }
      std::vector<int> permutation;
      // Inserts and traces count as items too. Each item can be used once, so a name that stands
      // twice in conv takes the first and then the second item of that name. Items not named are
      // dropped by the conversion.
      std::vector<bool> used(items.size(), false);
      for (const std::string& name : order) {
        int found = -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
          const std::string written =
              items[i].written[0] == '+' ? items[i].written.substr(1) : items[i].written;
          std::string bare = written;
          while (!bare.empty() && (bare.back() == '\'' || bare.back() == '^' || bare.back() == '!')) {
            bare.pop_back();
          }
          if (!used[i] && (written == name || bare == name)) {
            found = static_cast<int>(i);
            break;
          }
        }
        if (found < 0) {
          Error("conv names \"" + name + "\", which is no child after the template");
          permutation.clear();
          break;
        }
        used[found] = true;
        permutation.push_back(found + 1);
      }
      if (permutation.empty()) {
        continue;
      }
      // With three items A B C, the order "A C B" becomes 1 3 2 and finds code 2. The item count
      // is part of the key, because "3 1" of three items and of four have different codes. An
      // order that the table lacks is an error.
      auto it = ConversionCodes().find({static_cast<int>(items.size()), permutation});
      if (it == ConversionCodes().end()) {
        std::string p;
        for (int k : permutation) {
          p += " " + std::to_string(k);
        }
        Error("no conversion code of " + std::to_string(items.size()) + " terms gives the order" + p);
        continue;
      }
      result_.grammar.conversions.push_back({it->second, 0});
    }
    rec.conversionCount =
        static_cast<std::uint16_t>(result_.grammar.conversions.size() - rec.firstConversion);
    // The line table and the line map grow together, so one index serves both; row labels use that
    // same index.
    result_.grammar.lines.push_back(rec);
    result_.lineMap.push_back({d.printedLine, d.file, d.sourceLine});
  }

  // Builds all tables from the drafts. The order matters: features and classes first, then the
  // lines with their constraints, then the operations, then the comma-list constraint at its fixed
  // place, and last the sorting and numbering of the rows.
  void Finish() {
    CompiledGrammar& g = result_.grammar;
    for (const std::string& name : extra_free_) {
      g.extraFreeFeatures.push_back(name);
    }
    BuildFeatures();
    BuildHierarchy();
    g.slotTypes.assign(kGrammarSymbolCount, {});
    for (const auto& [code, types] : slot_types_) {
      if (code < kGrammarSymbolCount) {
        g.slotTypes[code] = types;
      }
    }
    struct TellingSlots {
      const char* symbol;
      std::array<std::uint16_t, 3> types;
    };
    for (const TellingSlots& t : std::initializer_list<TellingSlots>{{"ADJ", {1, 0, 0}},
                                                                     {"ADJP", {1, 0, 0}},
                                                                     {"ADV", {2, 0, 0}},
                                                                     {"ADVP", {2, 0, 0}},
                                                                     {"ART", {3, 0, 0}},
                                                                     {"AUX", {4, 0, 0}},
                                                                     {"BE", {5, 0, 0}},
                                                                     {"N", {6, 7, 8}},
                                                                     {"NP", {6, 7, 8}},
                                                                     {"PP", {15, 9, 0}},
                                                                     {"VP", {5, 0, 0}},
                                                                     {"CAPSEQ", {6, 7, 8}},
                                                                     {"S0", {11, 0, 0}}}) {
      const GrammarCode code = *FindGrammarSymbol(t.symbol);
      // These symbols have fixed slot types. Each one listed here must be a known grammar symbol,
      // since the lookup result is used without a test. There is no source line to blame, so the
      // message names "(slots)".
      if (g.slotTypes[code] != t.types) {
        file_ = "(slots)";
        line_ = 0;
        Error(std::string("the slot types of ") + t.symbol + " must be as the analysis expects them");
      }
    }

    // Entry 0 of the pool, the probabilities, the lines and the line map is a filler, which lets
    // number 0 in a row mean that there is none.
    g.pool.assign(4, 0);
    g.probabilities.assign(1, ProbabilityRow{});
    g.lines.assign(1, GrammarLine{});
    result_.lineMap.assign(1, LineOrigin{});
    g.elements.clear();
    g.templateNodes.clear();
    g.conversions.clear();
    rows_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].rhs.empty()) {
        continue;
      }
      if (g.lines.size() >= 0xFFFF) {
        Error("too many grammar lines");
        break;
      }
      EmitLine(lines_[i], static_cast<std::uint16_t>(g.lines.size()));
    }

    // Operations go into the pool after the constraints they were numbered with.
    for (RowDraft& row : rows_) {
      if (!row.ops.empty()) {
        // The row keeps the number of words as well as the item number, because padding rounds the
        // item up to four words and the zeros are not operations.
        const std::uint16_t number = PoolItem(row.ops);
        row.row.opNumber = number;
        row.row.opWordCount = static_cast<std::uint16_t>(row.ops.size());
      }
    }
    if (!comma_constraint_line_.empty()) {
      file_ = comma_constraint_at_.first;
      line_ = comma_constraint_at_.second;
      const std::vector<std::string> w = Words(comma_constraint_line_);
      if (w.size() >= 3) {
        auto type = SlotTypeNumber(w[1]);
        const std::string text =
            Trim(comma_constraint_line_.substr(comma_constraint_line_.find(w[1]) + w[1].size()));
        if (type) {
          if (auto c = Constraint(*type, text)) {
            const std::vector<std::uint16_t> words = ConstraintWords(*c);
            // The pool is filled with zeros up to the fixed place so that this constraint always
            // gets the same number. It must come last: an item added after it would lie beyond
            // that place, and one that already reaches past it leaves no room.
            if (g.pool.size() > 4u * kCommaListConstraint) {
              Error("the pool runs past the comma-list constraint's place");
            } else {
              g.pool.resize(4u * kCommaListConstraint, 0);
              g.pool.insert(g.pool.end(), words.begin(), words.end());
              while (g.pool.size() % 4) {
                g.pool.push_back(0);
              }
            }
          }
        }
      } else {
        Error("commalist-conjunct is written: commalist-conjunct TYPE {constraint}");
      }
    }

    // Rule numbering: by first-child code; within it unary even, two-child even, unary odd,
    // two-child odd; two-child rows by second-child key.
    std::stable_sort(rows_.begin(), rows_.end(), [](const RowDraft& a, const RowDraft& b) {
      // The sort is stable, so rows with the same keys stay in source order. Moving rows is
      // harmless here, because each carries its own label and pool numbers, and its own final
      // number is not referred to yet.
      const GrammarCode ca = a.firstKey / 2, cb = b.firstKey / 2;
      if (ca != cb) {
        return ca < cb;
      }
      auto group = [](const RowDraft& r) {
        return (r.firstKey & 1) * 2 + (r.secondKey == kUnaryKey ? 0 : 1);
      };
      if (group(a) != group(b)) {
        return group(a) < group(b);
      }
      return a.secondKey != kUnaryKey && a.secondKey < b.secondKey;
    });
    if (rows_.size() + 1 > kMaxRuleRows) {
      file_ = "(rules)";
      line_ = 0;
      Error("more rule rows than an edge can number");
      return;
    }
    g.rules.assign(1, GrammarRuleRow{});
    g.rules[0].balance = 0.0f;
    g.ruleLabels.assign(1, 0);
    g.commaList.assign(1, 0);
    GrammarCode maxCode = 0;
    for (const RowDraft& row : rows_) {
      maxCode = std::max<GrammarCode>(maxCode, static_cast<GrammarCode>(row.firstKey / 2));
    }
    // One record for each code up to the highest first child. Codes that start no rule keep a
    // record with zero counts.
    g.ruleIndex.assign(rows_.empty() ? 0 : maxCode + 1u, RuleIndexRecord{});
    // Pair 0 is a filler, so a start of 0 in an index record means that there are no pairs;
    // DumpGrammar tests for it.
    g.pairs.assign(1, RulePair{});
    std::size_t i = 0;
    while (i < rows_.size()) {
      const GrammarCode code = rows_[i].firstKey / 2;
      RuleIndexRecord& rec = g.ruleIndex[code];
      // The rows of a code lie in one block from base on, in the order of the four counts. With
      // base 10 and counts 1/2/1/0, rule 10 is unary even, 11 and 12 are two-child even, and 13 is
      // unary odd. The loops below must go through the groups in the order of the sort.
      rec.base = static_cast<std::uint16_t>(g.rules.size());
      for (int bit = 0; bit < 2; ++bit) {
        std::vector<RulePair> pairs;
        for (int unary = 1; unary >= 0; --unary) {
          while (i < rows_.size() && rows_[i].firstKey / 2 == code && (rows_[i].firstKey & 1) == bit &&
                 (rows_[i].secondKey == kUnaryKey) == (unary == 1)) {
            const RowDraft& row = rows_[i];
            g.rules.push_back(row.row);
            g.ruleLabels.push_back(row.label);
            g.commaList.push_back(row.comma);
            if (unary) {
              (bit ? rec.unaryOdd : rec.unaryEven)++;
            } else {
              (bit ? rec.pairOdd : rec.pairEven)++;
              // Rows with the same second key lie side by side after the sort, so each run becomes
              // one pair with its length. Second keys 10, 10, 14 give 10 with count 2 and 14 with
              // count 1.
              if (pairs.empty() || pairs.back().key != row.secondKey) {
                pairs.push_back({row.secondKey, 0});
              }
              pairs.back().count++;
            }
            ++i;
          }
        }
        if (!pairs.empty()) {
          (bit ? rec.pairsOdd : rec.pairsEven) = static_cast<std::uint16_t>(g.pairs.size());
          g.pairs.insert(g.pairs.end(), pairs.begin(), pairs.end());
          // Each list ends with a default pair, as the index record holds only the start of the
          // list and not its length.
          g.pairs.push_back(RulePair{});
        }
      }
    }
    g.rules[0] = GrammarRuleRow{};
    g.rules[0].balance = 0.0f;
  }

  // A class as declared. Parents are stored as class number and exclusion mark, and the file and
  // line serve messages that arise after reading.
  struct ClassDraft {
    std::uint16_t value = 0;
    bool special = false;
    std::vector<std::pair<int, bool>> parents;
    std::string file;
    int line = 0;
  };

  CompileResult result_;
  std::string file_;
  int line_ = 0;
  std::uint16_t printed_ = 0;
  std::uint16_t in_type_ = 0;
  std::set<std::uint16_t> declared_types_;
  // Filled while types are read and used at once by Constraint and FeatureOp, so it is complete
  // only for types above the current line.
  std::map<std::uint16_t, std::vector<Feature>> type_features_;
  std::map<GrammarCode, std::array<std::uint16_t, 3>> slot_types_;
  std::vector<std::string> extra_free_;
  std::map<int, ClassDraft> classes_;
  std::optional<LineDraft> line_draft_;
  // Set by the first bad rule and left set. RuleLine also asks whether the draft is empty, so
  // later good rules are not affected.
  bool bad_rule_ = false;
  std::vector<LineDraft> lines_;
  std::vector<RowDraft> rows_;
  std::map<std::vector<std::uint16_t>, std::uint16_t> pool_items_;
  std::map<ProbabilityRow, std::uint16_t> prob_rows_;
  // Kept wider than a code so that it can go past 0x7FFF and be tested before it is narrowed.
  std::uint32_t next_inner_ = kFirstInnerNodeCode;
  std::string comma_constraint_line_;
  std::pair<std::string, int> comma_constraint_at_;
};

}  // namespace

std::string Diagnostic::Text() const {
  return file + ":" + std::to_string(line) + ": " + (error ? "error: " : "warning: ") + message;
}

CompileResult CompileGrammar(const std::vector<SourceFile>& sources) { return Compiler().Run(sources); }

std::vector<SourceFile> ReadSources(const std::vector<std::string>& paths,
                                    std::vector<Diagnostic>& diagnostics) {
  std::vector<SourceFile> sources;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      diagnostics.push_back({path, 0, "cannot read the file", true});
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back({path, text.str()});
  }
  return sources;
}

// Prints the tables by following the same indices a reader of the grammar would, so it also shows
// how they hang together. Entry 0 of the rules and lines is a filler and is not printed.
std::string DumpGrammar(const CompiledGrammar& g) {
  std::ostringstream out;
  auto name = [](std::uint32_t code) {
    const char* n = GrammarSymbolName(static_cast<GrammarCode>(code));
    // Inner codes have no symbol name, so they appear as # and the number.
    return *n ? std::string(n) : "#" + std::to_string(code);
  };
  out << "rules " << g.rules.size() << ", index records " << g.ruleIndex.size() << ", pairs "
      << g.pairs.size() << ", probability rows " << g.probabilities.size() << ", pool words " << g.pool.size()
      << ", lines " << g.lines.size() << "\n";
  for (std::size_t r = 1; r < g.rules.size(); ++r) {
    const GrammarRuleRow& row = g.rules[r];
    out << "rule " << r << ": " << name(row.result) << ((row.flags & 1) ? "'" : "") << " -> "
        << name(row.firstChild);
    if (row.secondChild) {
      out << " " << name(row.secondChild);
    }
    out << "  flags " << int(row.flags) << " start " << int(row.earliestStart) << " prob "
        << (row.probabilityRow < g.probabilities.size() ? g.probabilities[row.probabilityRow][2] : 0)
        << " ops " << row.opWordCount << "@" << row.opNumber << " label " << g.ruleLabels[r] << "\n";
  }
  for (std::size_t c = 0; c < g.ruleIndex.size(); ++c) {
    const RuleIndexRecord& x = g.ruleIndex[c];
    // Skips the codes that start no rule, of which there can be many between the symbols and the
    // inner codes.
    if (x.unaryEven + x.pairEven + x.unaryOdd + x.pairOdd == 0) {
      continue;
    }
    out << "index " << name(static_cast<std::uint32_t>(c)) << ": base " << x.base << " " << x.unaryEven << "/"
        << x.pairEven << "/" << x.unaryOdd << "/" << x.pairOdd << " pairs";
    for (std::uint16_t start : {x.pairsEven, x.pairsOdd}) {
      out << " [";
      // The list is followed to its end mark; the size test keeps the loop inside the table if the
      // mark is not there.
      for (std::size_t p = start; start != 0 && p < g.pairs.size() && g.pairs[p].key != RulePair::kEnd; ++p) {
        out << " " << g.pairs[p].key << "x" << g.pairs[p].count;
      }
      out << " ]";
    }
    out << "\n";
  }
  for (std::size_t l = 1; l < g.lines.size(); ++l) {
    const GrammarLine& line = g.lines[l];
    out << "line " << l << " (printed " << line.printedLine << "):";
    for (std::size_t e = line.firstElement; e < line.firstElement + line.elementCount; ++e) {
      const GrammarLineElement& el = g.elements[e];
      for (std::size_t t = el.firstTemplateNode; t < el.firstTemplateNode + el.insertCount; ++t) {
        out << " +" << name(g.templateNodes[t].code);
      }
      if (el.code != 0) {
        out << " " << (el.code == GrammarLineElement::kChild ? name(el.rhsItem) : "<trace>");
      }
    }
    out << "  conv";
    for (std::size_t c = line.firstConversion; c < line.firstConversion + line.conversionCount; ++c) {
      if (g.conversions[c].code == ConversionEntry::kSeparator) {
        out << " |";
      } else {
        out << " " << g.conversions[c].code;
        if (g.conversions[c].target) {
          out << "@" << name(g.conversions[c].target);
        }
      }
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace ej::grammarc
