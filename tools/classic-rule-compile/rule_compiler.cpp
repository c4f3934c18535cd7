#include "tools/classic-rule-compile/rule_compiler.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>

#include "classic/common/kanji_code.h"
#include "classic/transfer/machine/opcode_layout.h"
#include "platform/text/cp932.h"
#include "tools/classic-rule-compile/jump_threading.h"
#include "tools/classic-rule-compile/rule_source_lexer.h"

namespace classic {

namespace {

using Kind = RuleToken::Kind;

// A fault at a token: the statement is given up and parsing goes on at the next line.
struct SourceFault {
  std::size_t line;
  std::string message;
};

const std::set<std::string, std::less<>> kKeywords = {
    "rule",   "var",   "if",     "else",  "while",  "loop",   "for",   "in",   "children",
    "tree",   "after", "next",   "break", "again",  "finish", "goto",  "call", "none",
    "count",  "and",   "or",     "not",   "work",   "child",  "last",  "prev", "reversed",
    "except", "go",    "return", "third", "repeat", "first",  "second"};

bool IsNumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One condition: a test instruction (its continuations left out), or a combination.
struct Condition {
  enum class Op { kTest, kAnd, kOr, kNot } op = Op::kTest;
  std::string test;
  int continuations = 2;
  std::unique_ptr<Condition> a, b;
};

struct Loop {
  bool machine = false;  // a loop of the machine (each-child, walk) or of jumps
  std::string top, end;
};

class Compiler {
 public:
  Compiler(std::vector<RuleToken> tokens, std::string_view fileName, std::vector<std::string>& errors)
      : tokens_(std::move(tokens)), fileName_(fileName), errors_(errors) {}

  std::optional<CompiledRuleText> Run() {
    for (;;) {
      SkipEndsOfLine();
      if (Peek().kind == Kind::kEnd) break;
      try {
        Rule();
      } catch (const SourceFault& f) {
        Report(f);
        // Resynchronise at the next rule.
        while (Peek().kind != Kind::kEnd && !(Peek().IsName("rule") && AtLineStart())) ++at_;
      }
    }
    if (!errors_.empty()) return std::nullopt;
    return std::move(out_);
  }

 private:
  // --- tokens ------------------------------------------------------------------------------
  const RuleToken& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  const RuleToken& Take() {
    const RuleToken& t = Peek();
    if (t.kind != Kind::kEnd) ++at_;
    return t;
  }
  bool AtLineStart() const { return at_ == 0 || tokens_[at_ - 1].kind == Kind::kEndOfLine; }
  [[noreturn]] void Fail(const RuleToken& at, const std::string& message) const {
    throw SourceFault{at.line, message};
  }
  std::string Describe(const RuleToken& t) const {
    switch (t.kind) {
      case Kind::kEndOfLine:
        return "the end of the line";
      case Kind::kEnd:
        return "the end of the file";
      case Kind::kText:
        return "\"" + t.text + "\"";
      default:
        return "'" + t.text + "'";
    }
  }
  void Expect(std::string_view punct) {
    if (!Peek().Is(punct)) Fail(Peek(), "expected '" + std::string(punct) + "', found " + Describe(Peek()));
    ++at_;
  }
  void ExpectName(std::string_view name) {
    if (!Peek().IsName(name)) Fail(Peek(), "expected '" + std::string(name) + "', found " + Describe(Peek()));
    ++at_;
  }
  const RuleToken& TakeName(const char* what) {
    if (Peek().kind != Kind::kName)
      Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
    return Take();
  }
  void EndOfStatement() {
    if (Peek().Is(";")) ++at_;
    if (Peek().kind == Kind::kEndOfLine) {
      ++at_;
      return;
    }
    if (Peek().Is("}")) return;
    Fail(Peek(), "expected the end of the line, found " + Describe(Peek()));
  }
  void SkipEndsOfLine() {
    while (Peek().kind == Kind::kEndOfLine || Peek().Is(";")) ++at_;
  }
  // A condition goes on on the next line after "and" or "or".
  void SkipLineBreaks() {
    while (Peek().kind == Kind::kEndOfLine) ++at_;
  }
  void Report(const SourceFault& f) {
    errors_.push_back(std::string(fileName_) + ":" + std::to_string(f.line) + ": " + f.message);
  }

  // --- output ------------------------------------------------------------------------------
  void Emit(const std::string& line) {
    out_.assembly += line;
    out_.assembly += '\n';
    out_.sourceLines.push_back(line_);
  }
  void Label(const std::string& name) { Emit(name + ":"); }
  std::string NewLabel() { return "_" + std::to_string(++labelCount_); }

  // A quoted text in the machine's EUC-JP, with the bytes the assembler cannot take escaped.
  std::string Quote(const RuleToken& t) {
    std::size_t replaced = 0;
    const std::string sjis = platform::text::Utf8ToCp932(t.text, &replaced);
    if (replaced) Fail(t, "\"" + t.text + "\" holds a character the engine's code cannot write");
    const std::string euc = SjisToEucKeepSingle(sjis);
    std::string quoted = "\"";
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : euc) {
      if (c >= 0x80 || c < 0x20 || c == '"' || c == '\\') {
        quoted += "\\x";
        quoted += hex[c >> 4];
        quoted += hex[c & 15];
      } else {
        quoted += static_cast<char>(c);
      }
    }
    return quoted + "\"";
  }

  // --- variables -----------------------------------------------------------------------------
  std::string Register(const RuleToken& name) {
    const auto it = variables_.find(name.text);
    if (it == variables_.end()) Fail(name, "no variable " + name.text);
    return "r" + std::to_string(it->second);
  }
  bool IsVariable(const RuleToken& t) const { return t.kind == Kind::kName && variables_.count(t.text); }
  void Declare(const RuleToken& name, std::optional<int> fixed) {
    if (kKeywords.count(name.text) || FindMnemonic(name.text) ||
        std::none_of(name.text.begin(), name.text.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      Fail(name,
           "'" + name.text + "' cannot name a variable (a keyword, an instruction, or no small letter)");
    if (variables_.count(name.text)) Fail(name, "variable declared twice: " + name.text);
    int r = 0;
    if (fixed) {
      r = *fixed;
      if (taken_.count(r)) Fail(name, "register r" + std::to_string(r) + " is taken");
    } else {
      for (r = 2; r < 255 && taken_.count(r); ++r) {
      }
      if (r >= 255) Fail(name, "no register left");
    }
    taken_.insert(r);
    variables_[name.text] = r;
  }

  // --- rules -------------------------------------------------------------------------------
  void Rule() {
    line_ = Peek().line;
    ExpectName("rule");
    const RuleToken& name = TakeName("the rule's name");
    if (!rules_.insert(name.text).second) Fail(name, "rule defined twice: " + name.text);
    variables_.clear();
    taken_.clear();
    labels_.clear();
    jumps_.clear();
    loops_.clear();
    labelCount_ = 0;
    Emit("rule " + name.text);
    if (Peek().Is("(")) {
      ++at_;
      const RuleToken& own = TakeName("the own node's name");
      Declare(own, 1);
      Expect(")");
      // The own node into r1: a walk of depth 0 visits it alone.
      Emit("walk r1 0 0 @_own @_own");
      Emit("goto first");
      Label("_own");
    }
    Block();
    Emit("goto first");
    for (const auto& [label, at] : jumps_)
      if (!labels_.count(label)) Report({at, "no label " + label});
  }

  void Block() {
    Expect("{");
    for (;;) {
      SkipEndsOfLine();
      if (Peek().Is("}")) {
        ++at_;
        return;
      }
      if (Peek().kind == Kind::kEnd) Fail(Peek(), "a block is not closed");
      const std::size_t depth = loops_.size();
      const std::size_t start = at_;
      try {
        Statement();
      } catch (const SourceFault& f) {
        if (Peek().kind == Kind::kEnd) throw;
        Report(f);
        loops_.resize(depth);
        SkipStatement(start);
      }
    }
  }

  // On after a faulty statement: at the next line, past the block the statement opened.
  void SkipStatement(std::size_t start) {
    if (at_ > start && tokens_[at_ - 1].kind == Kind::kEndOfLine) return;
    int open = 0;
    for (std::size_t i = start; i < at_; ++i) open += tokens_[i].Is("{") ? 1 : tokens_[i].Is("}") ? -1 : 0;
    while (Peek().kind != Kind::kEnd) {
      const RuleToken& t = Take();
      if (t.Is("{")) ++open;
      if (t.Is("}") && --open < 0) {
        --at_;  // the end of the enclosing block
        return;
      }
      if (t.kind == Kind::kEndOfLine && open <= 0) return;
    }
  }

  void Statement() {
    line_ = Peek().line;
    const RuleToken& t = Peek();
    if (t.kind != Kind::kName) Fail(t, "a statement cannot start with " + Describe(t));
    if (Peek(1).Is(":") && !kKeywords.count(t.text)) {
      if (t.text[0] == '_') Fail(t, "labels do not start with '_'");
      if (!labels_.insert(t.text).second) Fail(t, "label defined twice: " + t.text);
      at_ += 2;
      Label(t.text);
      return;
    }
    if (t.text == "var") return Variables();
    if (t.text == "if") return If();
    if (t.text == "while") return While();
    if (t.text == "loop") return LoopForever();
    if (t.text == "for") return For();
    if (t.text == "next" || t.text == "break" || t.text == "again" || t.text == "finish") {
      ++at_;
      LoopControl(t);
      return EndOfStatement();
    }
    if (t.text == "goto") {
      ++at_;
      const RuleToken& label = TakeName("a label");
      jumps_.emplace(label.text, label.line);
      Emit("goto @" + label.text);
      return EndOfStatement();
    }
    if (t.text == "call") {
      ++at_;
      Emit(Call() + " next next next");
      return EndOfStatement();
    }
    if (IsVariable(t) && Peek(1).Is(".")) return SetProperty();
    if (IsVariable(t) && Peek(1).Is("=")) return Assign();
    if (const OpcodeLayout* layout = FindMnemonic(t.text)) {
      ++at_;
      std::string text =
          Instruction(t.text, [this] { return Peek().kind == Kind::kEndOfLine || Peek().Is(";"); });
      for (char kind : layout->operands)
        if (kind == 'c') text += " next";
      Emit(text);
      return EndOfStatement();
    }
    Fail(t, "unknown statement " + Describe(t));
  }

  void Variables() {
    ++at_;
    for (;;) {
      const RuleToken& name = TakeName("a variable's name");
      std::optional<int> fixed;
      if (Peek().Is("=")) {
        ++at_;
        const RuleToken& reg = TakeName("a register");
        int r = 0;
        if (reg.text.size() < 2 || reg.text[0] != 'r' ||
            std::from_chars(reg.text.data() + 1, reg.text.data() + reg.text.size(), r).ptr !=
                reg.text.data() + reg.text.size() ||
            r < 1 || r > 254)
          Fail(reg, "bad register " + reg.text + " (r1 to r254)");
        fixed = r;
      }
      Declare(name, fixed);
      if (!Peek().Is(",")) break;
      ++at_;
    }
    EndOfStatement();
  }

  void LoopControl(const RuleToken& t) {
    if (t.text == "finish") return Emit("goto first");
    if (loops_.empty()) Fail(t, "'" + t.text + "' outside a loop");
    const Loop& loop = loops_.back();
    if (t.text == "next") return Emit(loop.machine ? "goto go" : "goto @" + loop.top);
    if (t.text == "break") return Emit(loop.machine ? "goto second" : "goto @" + loop.end);
    if (!loop.machine) Fail(t, "'again' needs a loop over children or the tree");
    Emit("goto repeat");
  }

  // Blocks after "}" may go on with "else" on the same or a later line.
  bool ElseFollows() {
    std::size_t ahead = 0;
    while (Peek(ahead).kind == Kind::kEndOfLine) ++ahead;
    if (!Peek(ahead).IsName("else")) return false;
    at_ += ahead + 1;
    return true;
  }

  void If() {
    const std::string end = NewLabel();
    for (;;) {
      ++at_;  // "if"
      const std::string yes = NewLabel(), no = NewLabel();
      auto condition = Or();
      Generate(*condition, yes, no);
      Label(yes);
      Block();
      Emit("goto @" + end);
      Label(no);
      if (!ElseFollows()) break;
      line_ = Peek().line;
      if (Peek().IsName("if")) continue;
      Block();
      break;
    }
    Label(end);
  }

  void While() {
    ++at_;
    Loop loop{false, NewLabel(), NewLabel()};
    const std::string body = NewLabel();
    auto condition = Or();
    Label(loop.top);
    Generate(*condition, body, loop.end);
    Label(body);
    loops_.push_back(loop);
    Block();
    loops_.pop_back();
    Emit("goto @" + loop.top);
    Label(loop.end);
  }

  void LoopForever() {
    ++at_;
    Loop loop{false, NewLabel(), NewLabel()};
    Label(loop.top);
    loops_.push_back(loop);
    Block();
    loops_.pop_back();
    Emit("goto @" + loop.top);
    Label(loop.end);
  }

  // for x in children(p) [reversed] [except (a b)] { }    for x in tree(depth) [after] { }
  void For() {
    ++at_;
    const RuleToken& var = TakeName("the loop's variable");
    const std::string reg = Register(var);
    ExpectName("in");
    const RuleToken& kind = TakeName("children or tree");
    Expect("(");
    std::string head;
    if (kind.text == "children") {
      const std::string parent = Register(TakeName("a node variable"));
      Expect(")");
      std::string order = "R";
      if (Peek().IsName("reversed")) {
        ++at_;
        order = "L";
      }
      std::string except = "( )";
      if (Peek().IsName("except")) {
        ++at_;
        Expect("(");
        except = "(";
        while (!Peek().Is(")")) except += " " + Register(TakeName("a node variable"));
        ++at_;
        except += " )";
      }
      head = "each-child " + parent + " " + reg + " " + order + " " + except;
    } else if (kind.text == "tree") {
      // tree(deepest) or tree(least, deepest): the depths below the own node that are visited.
      auto depth = [this] {
        const RuleToken& d = TakeName("a depth");
        if (!IsNumber(d.text) || d.text.size() > 3 || std::stoi(d.text) > 255) Fail(d, "bad depth " + d.text);
        return d.text;
      };
      std::string least = "0", deepest = depth();
      if (Peek().Is(",")) {
        ++at_;
        least = deepest;
        deepest = depth();
      }
      Expect(")");
      // The machine walks after the children when the least depth is the greater.
      if (Peek().IsName("after")) {
        ++at_;
        head = "walk " + reg + " " + deepest + " " + least;
      } else {
        head = "walk " + reg + " " + least + " " + deepest;
      }
    } else {
      Fail(kind, "a loop goes over children(node) or tree(depth)");
    }
    // The body ends in "go" (on to the next); "first" from the body leaves the rule too.
    Loop loop{true, "", NewLabel()};
    const std::string leave = NewLabel();
    Emit(head + " @" + leave + " @" + loop.end);
    loops_.push_back(loop);
    Block();
    loops_.pop_back();
    Emit("goto go");
    Label(leave);
    Emit("goto first");
    Label(loop.end);
  }

  // call NAME(node) or call NAME(): the rule on the node, or on the own node.
  std::string Call() {
    const RuleToken& rule = TakeName("a rule's name");
    Expect("(");
    std::string reg = "r255";
    if (!Peek().Is(")")) reg = Register(TakeName("a node variable"));
    Expect(")");
    return "call " + rule.text + " " + reg;
  }

  // --- values and settings --------------------------------------------------------------------
  // An input operand: a symbol, a text, another node's property, a set "( ... )" or the work value.
  std::string Value() {
    const RuleToken& t = Take();
    if (t.kind == Kind::kText) return "E " + Quote(t);
    if (t.Is("(")) {
      std::string set = "S (";
      while (!Peek().Is(")")) {
        const RuleToken& item = Take();
        if (item.kind == Kind::kText)
          set += " " + Quote(item);
        else if (item.kind == Kind::kName && !IsVariable(item))
          set += " " + item.text;
        else
          Fail(item, "a set holds names and texts, not " + Describe(item));
      }
      ++at_;
      return set + " )";
    }
    if (t.IsName("work")) return "W";
    if (t.kind != Kind::kName) Fail(t, "expected a value, found " + Describe(t));
    if (IsVariable(t)) {
      Expect(".");
      const RuleToken& property = TakeName("a property");
      return "P " + Register(t) + " " + property.text;
    }
    return "E " + t.text;
  }

  void SetProperty() {
    const std::string reg = Register(Take());
    ++at_;  // "."
    const RuleToken& property = TakeName("a property");
    Expect("=");
    Emit("set " + reg + " " + property.text + " " + Value() + " next");
    EndOfStatement();
  }

  // y = child(x) / last(x) / next(x) / prev(x) [, n]: the node, or nothing; y = x; y = none.
  std::optional<std::string> Navigation(const std::string& target) {
    static const std::map<std::string, std::string, std::less<>> kinds = {
        {"child", "child"}, {"last", "child"}, {"next", "sibling"}, {"prev", "sibling"}};
    const RuleToken& t = Peek();
    const auto it = kinds.find(t.text);
    if (t.kind != Kind::kName || it == kinds.end() || !Peek(1).Is("(")) return std::nullopt;
    at_ += 2;
    const std::string from = Register(TakeName("a node variable"));
    std::string count = "1";
    if (Peek().Is(",")) {
      ++at_;
      const RuleToken& n = TakeName("a count");
      if (!IsNumber(n.text) || std::stoi(n.text) < 1 || std::stoi(n.text) > 255)
        Fail(n, "bad count " + n.text);
      count = n.text;
    }
    Expect(")");
    const bool left = t.text == "last" || t.text == "prev";
    return it->second + " " + from + " " + target + " " + (left ? "L " : "R ") + count;
  }

  void Assign() {
    const std::string target = Register(Take());
    ++at_;  // "="
    if (auto nav = Navigation(target)) {
      Emit(*nav + " next next");
    } else if (Peek().IsName("none")) {
      ++at_;
      Emit("clear N " + target + " next");
    } else if (IsVariable(Peek())) {
      Emit("copy-reg " + Register(Take()) + " ( " + target + " ) next");
    } else {
      Fail(Peek(), "expected child(), last(), next(), prev(), a variable or none, found " + Describe(Peek()));
    }
    EndOfStatement();
  }

  // An instruction written as it is: variables become their registers, texts EUC-JP.
  template <typename AtEnd>
  std::string Instruction(const std::string& mnemonic, AtEnd atEnd) {
    std::string text = mnemonic;
    while (!atEnd()) {
      const RuleToken& t = Take();
      if (t.kind == Kind::kEnd || t.kind == Kind::kEndOfLine) Fail(t, "the instruction is not closed");
      if (t.kind == Kind::kText)
        text += " " + Quote(t);
      else if (IsVariable(t))
        text += " " + Register(t);
      else if (t.kind == Kind::kName || t.Is("(") || t.Is(")"))
        text += " " + t.text;
      else
        Fail(t, "unexpected " + Describe(t) + " in an instruction");
    }
    return text;
  }

  // --- conditions ----------------------------------------------------------------------------
  std::unique_ptr<Condition> Combine(Condition::Op op, std::unique_ptr<Condition> a,
                                     std::unique_ptr<Condition> b) {
    auto c = std::make_unique<Condition>();
    c->op = op;
    c->a = std::move(a);
    c->b = std::move(b);
    return c;
  }
  std::unique_ptr<Condition> Or() {
    auto left = And();
    while (Peek().IsName("or")) {
      ++at_;
      SkipLineBreaks();
      left = Combine(Condition::Op::kOr, std::move(left), And());
    }
    return left;
  }
  std::unique_ptr<Condition> And() {
    auto left = Not();
    while (Peek().IsName("and")) {
      ++at_;
      SkipLineBreaks();
      left = Combine(Condition::Op::kAnd, std::move(left), Not());
    }
    return left;
  }
  std::unique_ptr<Condition> Not() {
    if (Peek().IsName("not")) {
      ++at_;
      return Combine(Condition::Op::kNot, Not(), nullptr);
    }
    if (Peek().Is("(")) {
      ++at_;
      auto inner = Or();
      Expect(")");
      return inner;
    }
    return Test();
  }
  std::unique_ptr<Condition> Test() {
    auto c = std::make_unique<Condition>();
    const RuleToken& t = Peek();
    if (t.Is("[")) {
      ++at_;
      const RuleToken& mnemonic = TakeName("an instruction");
      const OpcodeLayout* layout = FindMnemonic(mnemonic.text);
      if (!layout) Fail(mnemonic, "unknown instruction " + mnemonic.text);
      c->continuations = static_cast<int>(std::count(layout->operands.begin(), layout->operands.end(), 'c'));
      if (c->continuations < 2) Fail(mnemonic, mnemonic.text + " tests nothing");
      c->test = Instruction(mnemonic.text, [this] { return Peek().Is("]"); });
      ++at_;
      return c;
    }
    if (t.IsName("none") && Peek(1).Is("(")) {
      at_ += 2;
      c->test = "if-none N " + Register(TakeName("a node variable"));
      Expect(")");
      return c;
    }
    if (t.IsName("count") && Peek(1).Is("(")) {
      at_ += 2;
      const std::string reg = Register(TakeName("a node variable"));
      Expect(")");
      Expect(">=");
      const RuleToken& n = TakeName("a count");
      if (!IsNumber(n.text) || std::stoi(n.text) > 255) Fail(n, "bad count " + n.text);
      c->test = "child-count " + reg + " " + n.text + " L";
      return c;
    }
    if (IsVariable(t) && Peek(1).Is("=")) {
      const std::string target = Register(Take());
      ++at_;
      auto nav = Navigation(target);
      if (!nav) Fail(Peek(), "a test assigns child(), last(), next() or prev()");
      c->test = *nav;
      return c;
    }
    if (IsVariable(t) && Peek(1).Is(".")) {
      const std::string reg = Register(Take());
      ++at_;
      const RuleToken& property = TakeName("a property");
      const RuleToken& op = Take();
      if (op.IsName("in")) {
        if (!Peek().Is("(")) Fail(Peek(), "'in' takes a set ( ... )");
        c->test = "member P " + reg + " " + property.text + " " + Value();
        return c;
      }
      if (!op.Is("==") && !op.Is("!=")) Fail(op, "expected ==, != or in, found " + Describe(op));
      c->test = "set-equal P " + reg + " " + property.text + " " + Value();
      if (op.Is("!=")) return Combine(Condition::Op::kNot, std::move(c), nullptr);
      return c;
    }
    Fail(t, "expected a test, found " + Describe(t));
  }

  void Generate(const Condition& c, const std::string& yes, const std::string& no) {
    switch (c.op) {
      case Condition::Op::kTest: {
        std::string text = c.test + " @" + yes + " @" + no;
        for (int i = 2; i < c.continuations; ++i) text += " @" + no;
        return Emit(text);
      }
      case Condition::Op::kNot:
        return Generate(*c.a, no, yes);
      case Condition::Op::kAnd: {
        const std::string between = NewLabel();
        Generate(*c.a, between, no);
        Label(between);
        return Generate(*c.b, yes, no);
      }
      case Condition::Op::kOr: {
        const std::string between = NewLabel();
        Generate(*c.a, yes, between);
        Label(between);
        return Generate(*c.b, yes, no);
      }
    }
  }

  std::vector<RuleToken> tokens_;
  std::size_t at_ = 0;
  std::string_view fileName_;
  std::vector<std::string>& errors_;
  CompiledRuleText out_;
  std::size_t line_ = 0;
  std::set<std::string> rules_;
  std::map<std::string, int> variables_;
  std::set<int> taken_;
  std::set<std::string> labels_;
  std::multimap<std::string, std::size_t> jumps_;
  std::vector<Loop> loops_;
  int labelCount_ = 0;
};

}  // namespace

std::optional<CompiledRuleText> CompileRuleSource(std::string_view source, std::string_view fileName,
                                                  std::vector<std::string>& errors) {
  std::vector<RuleToken> tokens;
  std::string why;
  std::size_t line = 0;
  if (!TokenizeRuleSource(source, tokens, why, line)) {
    errors.push_back(std::string(fileName) + ":" + std::to_string(line) + ": " + why);
    return std::nullopt;
  }
  auto compiled = Compiler(std::move(tokens), fileName, errors).Run();
  if (compiled) ThreadJumps(*compiled);
  return compiled;
}

std::optional<AssembledGrammar> BuildRuleGrammar(std::string_view source, std::string_view fileName,
                                                 std::vector<std::string>& errors) {
  const auto compiled = CompileRuleSource(source, fileName, errors);
  if (!compiled) return std::nullopt;
  std::vector<std::string> faults;
  auto grammar = AssembleRules(compiled->assembly, "", faults);
  // The assembler says ":line: message" of its own text: the line goes back to the source.
  for (const std::string& f : faults) {
    std::size_t line = 0;
    const auto colon = f.find(':', 1);
    std::from_chars(f.data() + 1, f.data() + f.size(), line);
    const std::size_t source_line =
        line >= 1 && line <= compiled->sourceLines.size() ? compiled->sourceLines[line - 1] : 0;
    errors.push_back(std::string(fileName) + ":" + std::to_string(source_line) +
                     (colon == std::string::npos ? f : f.substr(colon)));
  }
  if (!faults.empty()) return std::nullopt;
  return grammar;
}

}  // namespace classic
