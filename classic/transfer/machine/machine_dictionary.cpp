// The dictionary lookup instruction: a three-part key from three properties of a node, looked up
// in a phase dictionary, and the matching record's properties copied onto the node.
#include <cstdlib>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/phase_dictionaries.h"

namespace classic {

std::uint16_t RuleMachine::OpDictionary() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const std::uint16_t keyProperty = Symbol();
  const int phase = Byte();
  const std::uint16_t secondProperty = Symbol();
  const std::uint16_t numberProperty = Symbol();
  const std::uint16_t found = Continuation();
  const std::uint16_t notFound = Continuation();
  if (Stopped() || n == kNoNode || !dictionaries_) return notFound;

  if (properties_.LoadNodeProperty(n, keyProperty, 'N') == kNoAttribute || Buffer().count == 0)
    return notFound;
  // The name where the table holds it; one too long goes through the cut that reports it.
  std::string longHeadword;
  std::string_view headword = symbols_.NameView(Buffer().elements[0]);
  if (headword.size() > SymbolTable::kLongestName) {
    longHeadword = Name(Buffer().elements[0]);
    headword = longHeadword;
  }
  if (properties_.LoadNodeProperty(n, secondProperty, 'N') == kNoAttribute || Buffer().count == 0)
    return notFound;
  const std::uint16_t secondKey = Buffer().elements[0];
  if (properties_.LoadNodeProperty(n, numberProperty, 'N') == kNoAttribute) return notFound;
  const int number = Buffer().count == 0 ? 255 : std::atoi(Name(Buffer().elements[0]).c_str());

  std::vector<RecordProperty>& record = dictionaryRecord_;
  std::string reason;
  switch (dictionaries_->Find(phase, headword, secondKey, number, record, reason)) {
    case PhaseDictionaries::Result::kNotFound:
      return notFound;
    case PhaseDictionaries::Result::kDamaged:
      Fatal("Phase dictionary damaged: " + reason + " At get dict.\n");
      return notFound;
    case PhaseDictionaries::Result::kFound:
      break;
  }
  auto id = [this](const RecordSymbol& s) { return s.id == 0xFFFE ? symbols_.InternSymbol(s.name) : s.id; };
  for (const RecordProperty& p : record) {
    if (p.values.size() > kValueElements) {
      // A property holds 80 values: a record with more is damaged, not cut short silently.
      Fatal("Phase dictionary damaged: more than 80 values At get dict.\n");
      return notFound;
    }
    PropertyValue& b = Buffer();
    b.count = static_cast<std::uint8_t>(p.values.size());
    b.type = b.count == 1 ? 'E' : 'S';
    b.valueType = 'S';
    for (std::size_t i = 0; i < p.values.size(); ++i) b.elements[i] = id(p.values[i]);
    const std::uint16_t attribute = properties_.CurrentAttribute(id(p.property));
    if (attribute != kNoAttribute) properties_.SetNodeProperty(n, attribute);
    if (Stopped()) return notFound;
  }
  return found;
}

}  // namespace classic
