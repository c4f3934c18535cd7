// Set tests on two operands, set operations on the work property, and the decimal arithmetic on
// numbers written as symbol names.
#include <algorithm>
#include <span>

#include "classic/transfer/machine/decimal_arithmetic.h"
#include "classic/transfer/machine/rule_machine.h"

namespace classic {

namespace {

using Elements = std::vector<std::uint16_t>;

Elements ElementsOf(const PropertyValue& v) {
  return Elements(v.elements.begin(), v.elements.begin() + v.count);
}

bool Contains(const Elements& set, std::uint16_t x) {
  return std::find(set.begin(), set.end(), x) != set.end();
}

// The tests run for nearly every instruction of a grammar, so they look at the values where
// they stand, without copies.
using Span = std::span<const std::uint16_t>;

Span ElementSpan(const PropertyValue& v) { return Span(v.elements.data(), v.count); }

bool Contains(Span set, std::uint16_t x) { return std::find(set.begin(), set.end(), x) != set.end(); }

// An empty small set is refused rather than counted as a subset, and both OpSubset and OpSuperset
// take that answer from here.
bool IsSubset(Span small, Span large) {
  if (small.empty() || small.size() > large.size()) return false;
  return std::all_of(small.begin(), small.end(), [&](std::uint16_t e) { return Contains(large, e); });
}

}  // namespace

// --- tests ----------------------------------------------------------------------------------

namespace {

// The first operand of a test, kept while the second passes through the value buffer: its
// elements alone are copied, not the whole buffer.
struct HeldValue {
  char type;
  std::uint8_t count;
  std::array<std::uint16_t, kValueElements> elements;
};

Span ElementSpan(const HeldValue& v) { return Span(v.elements.data(), v.count); }

}  // namespace

// Both operands arrive in the one buffer, so the first has to be copied out before the second
// FetchOperand overwrites it, while the second is used where it stands. A test must therefore not
// fetch anything itself. The continuations follow the operands in the instruction and are read
// even if a fetch has stopped the machine; the test is then skipped and second returned.
template <typename Test>
std::uint16_t RuleMachine::BranchOnOperands(const Test& test) {
  FetchOperand();
  HeldValue a;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled up to its count
  a.type = Buffer().type;
  a.count = static_cast<std::uint8_t>(std::min<std::size_t>(Buffer().count, kValueElements));
  std::copy_n(Buffer().elements.begin(), a.count, a.elements.begin());
  FetchOperand();
  const PropertyValue& b = Buffer();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  return test(a, b) ? first : second;
}

std::uint16_t RuleMachine::OpSetEqual() {
  return BranchOnOperands([this](const auto& a, const PropertyValue& b) {
    // A first operand of type '@' equals nothing, not even the same value.
    if (a.type == '@') return false;
    // Needs a name of its own because the spans below may point at it. An empty operand is
    // compared as the one element nil, so empty and {nil} are equal. Order does not matter: {a, b}
    // equals {b, a}.
    const std::uint16_t nil = Nil();
    const Span x = a.count ? ElementSpan(a) : Span(&nil, 1), y = b.count ? ElementSpan(b) : Span(&nil, 1);
    if (x.size() != y.size()) return false;
    return std::all_of(x.begin(), x.end(), [&](std::uint16_t e) { return Contains(y, e); });
  });
}

std::uint16_t RuleMachine::OpMember() {
  return BranchOnOperands([this](const auto& a, const PropertyValue& b) {
    if (a.count > 1) return false;
    // An empty or nil first operand looks for Known(1) in the second instead; more than one
    // element has already failed.
    std::uint16_t x = Known(1);
    if (a.count == 1 && a.elements[0] != Nil()) x = a.elements[0];
    return Contains(ElementSpan(b), x);
  });
}

std::uint16_t RuleMachine::OpSuperset() {
  // The operands change places: the second must lie within the first, and an empty second gives
  // false.
  return BranchOnOperands(
      [](const auto& a, const PropertyValue& b) { return IsSubset(ElementSpan(b), ElementSpan(a)); });
}

std::uint16_t RuleMachine::OpSubset() {
  return BranchOnOperands(
      [](const auto& a, const PropertyValue& b) { return IsSubset(ElementSpan(a), ElementSpan(b)); });
}

std::uint16_t RuleMachine::OpIntersects() {
  return BranchOnOperands([](const auto& a, const PropertyValue& b) {
    const Span x = ElementSpan(a), y = ElementSpan(b);
    return std::any_of(x.begin(), x.end(), [&](std::uint16_t e) { return Contains(y, e); });
  });
}

// --- operations on the work property --------------------------------------------------------

namespace {

void SetElements(PropertyValue& w, const Elements& e) {
  // Elements beyond kValueElements are dropped. The type is left alone, so the work property keeps
  // its own.
  w.count = static_cast<std::uint8_t>(std::min(e.size(), kValueElements));
  std::copy_n(e.begin(), w.count, w.elements.begin());
}

}  // namespace

std::uint16_t RuleMachine::OpIntersection() {
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  // workTop_ is the index of the top value and is negative while the stack is empty.
  if (workTop_ < 0) {
    // ワークプロパティースタック無し
    Fatal(
        "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3\xa5"
        "\xaf\xcc\xb5\xa4\xb7\n");
    return next;
  }
  PropertyValue& w = workStack_[workTop_];
  const Elements b = ElementsOf(Buffer());
  Elements result;
  for (std::uint16_t x : ElementsOf(w))
    for (std::uint16_t y : b)
      if (x == y) result.push_back(x);
  // A nil in common empties the whole result, other shared elements included: {a, nil} with {a,
  // nil} gives the empty set. Otherwise the order of the work property is kept, {a, b, c} with {c,
  // a} giving {a, c}.
  if (Contains(result, Nil())) result.clear();
  SetElements(w, result);
  return next;
}

std::uint16_t RuleMachine::OpUnion() {
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if (workTop_ < 0) {
    // ワークプロパティースタック無し
    Fatal(
        "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3\xa5"
        "\xaf\xcc\xb5\xa4\xb7\n");
    return next;
  }
  PropertyValue& w = workStack_[workTop_];
  const Elements before = ElementsOf(w);
  Elements result = before;
  // A lone nil stands for the empty set and goes before anything is added: {nil} with {b} gives
  // {b}, and {a, b} with {b, c} gives {a, b, c}.
  if (result.size() == 1 && result[0] == Nil()) result.clear();
  for (std::uint16_t y : ElementsOf(Buffer()))
    if (!Contains(before, y) && y != Nil()) result.push_back(y);
  SetElements(w, result);
  return next;
}

std::uint16_t RuleMachine::OpDifference() {
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if (workTop_ < 0) {
    // ワークプロパティースタック無し
    Fatal(
        "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3\xa5"
        "\xaf\xcc\xb5\xa4\xb7\n");
    return next;
  }
  PropertyValue& w = workStack_[workTop_];
  const Elements b = ElementsOf(Buffer());
  Elements result;
  // nil is taken out along with the operand's elements: {a, b, nil} less {b} leaves {a}.
  for (std::uint16_t x : ElementsOf(w))
    if (!Contains(b, x) && x != Nil()) result.push_back(x);
  SetElements(w, result);
  return next;
}

// Works on element 0 of both values, read as names, with the work property on the left: 12 there
// and 5 in the operand give 7 under '-'. A result without fault is written back as an interned
// symbol in place of the left operand; after a fault the work property is unchanged.
std::uint16_t RuleMachine::Arithmetic(char op) {
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if (workTop_ < 0) {
    // ワークプロパティースタック無し
    Fatal(
        "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3\xa5"
        "\xaf\xcc\xb5\xa4\xb7\n");
    return next;
  }
  PropertyValue& w = workStack_[workTop_];
  const DecimalResult result = DecimalArithmetic(op, Name(w.elements[0]), Name(Buffer().elements[0]));
  switch (result.fault) {
    case DecimalResult::kNone:
      w.elements[0] = symbols_.InternSymbol(result.text);
      break;
    case DecimalResult::kTooLong:
      Fatal("Decimal number longer than 45 digits.\n");
      break;
    case DecimalResult::kUndefined:
      // Division by zero and the one quotient that does not fit are refused, not computed.
      diagnostics_.RuleError(kArithmeticError);
      break;
  }
  return next;
}

std::uint16_t RuleMachine::OpAdd() { return Arithmetic('+'); }
std::uint16_t RuleMachine::OpSubtract() { return Arithmetic('-'); }
std::uint16_t RuleMachine::OpMultiply() { return Arithmetic('*'); }
std::uint16_t RuleMachine::OpDivide() { return Arithmetic('/'); }

}  // namespace classic
