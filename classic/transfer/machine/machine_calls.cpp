// The rule call instructions: a rule named by a fixed symbol, and a dictionary rule whose name is
// put together at run time (prefix, a value's name, suffix) with the default rule "***".
#include "classic/transfer/machine/rule_machine.h"

namespace classic {

namespace {

// Names are refused from this size on, so the longest one accepted has 149 characters.
constexpr std::size_t kLongestRuleName = 150;

const char* DictionaryPrefix(char kind) {
  switch (kind) {
    case 'G':
      return "SG_";
    case 'N':
      return "SGN_";
    case 'R':
      return "RR_";
    default:
      // No prefix is defined for other kinds: the name is the value and the suffix alone.
      return "";
  }
}

}  // namespace

// 253 asks for the same rule to run again on the same node. The stop test keeps a stopped machine
// from repeating it forever.
std::uint8_t RuleMachine::CallRepeating(std::uint16_t rule, std::uint16_t node) {
  std::uint8_t result;
  do {
    result = CallRule(rule, node);
  } while (result == 253 && !Stopped());
  return result;
}

// Turns a rule's return value into the branch to take: 254 first, 255 second, 252 third. A stopped
// machine takes the second whatever the value. Both callers loop on 253, so it is not expected
// here from a running machine.
std::uint16_t RuleMachine::MapCallResult(std::uint8_t result, std::uint16_t first, std::uint16_t second,
                                         std::uint16_t third) {
  if (Stopped()) return second;
  switch (result) {
    case 254:
      return first;
    case 255:
      return second;
    case 252:
      return third;
    default:
      Fatal("Call rule return value error. value = " + std::to_string(result));
      return first;
  }
}

// 0xFF stands for the current environment's own node; other values must be register numbers. On
// false, *node is left unset and must not be used.
bool RuleMachine::CallNode(std::uint8_t r, std::uint16_t* node) {
  if (r != 0xFF && r >= kRegisters) {
    diagnostics_.RuleError(kBadIndexOperand);
    return false;
  }
  *node = r == 0xFF ? CurrentEnvironment().ownNode : RegisterNode(r);
  return true;
}

// A symbol that exists but names no rule in the image also gives kNoSymbol, so callers need one
// test only.
std::uint16_t RuleMachine::CallableRule(const std::string& name) {
  const std::uint16_t rule = symbols_.LookupSymbol(name);
  return rule != kNoSymbol && image_.FindRule(rule) ? rule : kNoSymbol;
}

std::uint16_t RuleMachine::OpCall() {
  const std::uint16_t rule = Word();
  const std::uint8_t r = Byte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  const std::uint16_t third = Continuation();
  std::uint16_t node = 0;
  if (Stopped() || !CallNode(r, &node)) return second;
  // The called rule runs on these same members. Without putting them back, the caller would go on
  // in the called rule's code and with its return value.
  const std::size_t position = position_;
  const std::size_t base = base_;
  const std::uint16_t returnValue = returnValue_;
  const std::uint8_t result = CallRepeating(rule, node);
  returnValue_ = returnValue;
  base_ = base;
  position_ = position;
  return MapCallResult(result, first, second, third);
}

std::uint16_t RuleMachine::OpReturnValue() {
  returnValue_ = Byte();
  return Continuation();
}

// Kind 'G', value ABC and suffix _X make SG_ABC_X, with SG_***_X as the default. Value kind 'N'
// means the name has no value part, and then there is no default to fall back on.
std::uint16_t RuleMachine::CallDictionaryRule(bool callIt) {
  const char kind = static_cast<char>(Byte());
  const std::string suffix = Text();
  const char valueKind = static_cast<char>(Byte());
  bool noValue = valueKind == 'N';
  bool nil = false;
  std::uint16_t value = kNoSymbol;
  if (!noValue) {
    FetchOperandOfKind(valueKind);
    if (Buffer().count == 0 || Buffer().elements[0] == Nil()) {
      // An empty or Nil value skips the lookup by value and goes to the default rule.
      nil = true;
    } else {
      // Kept outside the buffer because the name is built again on each pass, after a rule has
      // run.
      value = Buffer().elements[0];
    }
  }
  const std::uint8_t r = Byte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  const std::uint16_t third = Continuation();
  std::uint16_t node = 0;
  if (Stopped() || !CallNode(r, &node)) return second;
  const std::string prefix = DictionaryPrefix(kind);
  const std::string overflow = "Call dic rule name buffer overflow By call dic rule input.";

  const std::size_t position = position_;
  const std::size_t base = base_;
  const std::uint16_t returnValue = returnValue_;
  // Stays 255 when no rule could be called, so the exits through Fatal map to the second branch.
  std::uint8_t result = 255;
  for (;;) {
    std::string name = prefix;
    if (!noValue && !nil) name += Name(value);
    name += suffix;
    if (name.size() >= kLongestRuleName) {
      Fatal(overflow);
      break;
    }
    std::uint16_t rule = kNoSymbol;
    if (callIt && !nil) {
      rule = CallableRule(name);
    }
    if (rule == kNoSymbol) {
      if (noValue) {
        Fatal("Call dic rule_not found.");
        if (!callIt) Fatal("Call dic default rule not found.");
        break;
      }
      const std::string fallback = prefix + "***" + suffix;
      if (fallback.size() >= kLongestRuleName) {
        Fatal(overflow);
        break;
      }
      if (callIt) {
        rule = CallableRule(fallback);
      }
      if (rule == kNoSymbol) {
        Fatal("Call dic default rule not found.");
        break;
      }
    }
    result = CallRule(rule, node);
    // On 253 the loop starts over from building the name and finding the rule, unlike
    // CallRepeating, which keeps the rule it was given.
    if (result != 253 || Stopped()) break;
  }
  returnValue_ = returnValue;
  base_ = base;
  position_ = position;
  return MapCallResult(result, first, second, third);
}

std::uint16_t RuleMachine::OpCallDictionary() { return CallDictionaryRule(true); }

std::uint16_t RuleMachine::OpDictionaryNames() { return CallDictionaryRule(false); }

}  // namespace classic
