/*
 * Unpacks the flat tables of a compiled grammar into one conversion record and one template per
 * rule label, so that a lookup is just an index check. The constructor does all the copying; Line
 * and Template hand out pointers into the two vectors, which this object owns. A label that is 0,
 * past the end or left out while copying gives null.
 */
#include "engine/transfer/rules/compiled_grammar_lines.h"

namespace ej {

CompiledGrammarLines::CompiledGrammarLines(const CompiledGrammar& grammar)
    : conversions_(grammar.lines.size()), templates_(grammar.lines.size()) {
  for (std::size_t label = 1; label < grammar.lines.size(); ++label) {
    const GrammarLine& line = grammar.lines[label];
    // The sum is taken in size_t, not in the fields' own types. Entries and template are checked
    // separately, so a line may keep one and lack the other.
    if (static_cast<std::size_t>(line.firstConversion) + line.conversionCount <= grammar.conversions.size()) {
      GrammarLineConversions c;
      c.lineNumber = line.printedLine;
      c.entries.assign(grammar.conversions.begin() + line.firstConversion,
                       grammar.conversions.begin() + line.firstConversion + line.conversionCount);
      conversions_[label] = std::move(c);
    }
    if (static_cast<std::size_t>(line.firstElement) + line.elementCount > grammar.elements.size()) continue;
    GrammarTemplate t;
    t.lineNumber = line.printedLine;
    // One element with a bad node range discards the whole template, because the fill pairs
    // elements with children by position.
    bool whole = true;
    for (std::size_t i = 0; i < line.elementCount && whole; ++i) {
      const GrammarLineElement& e = grammar.elements[line.firstElement + i];
      if (static_cast<std::size_t>(e.firstTemplateNode) + e.insertCount > grammar.templateNodes.size()) {
        whole = false;
        break;
      }
      TemplateElement element;
      element.code = e.code;
      for (std::size_t k = 0; k < e.insertCount; ++k) {
        const GrammarTemplateNode& n = grammar.templateNodes[e.firstTemplateNode + k];
        element.inserts.push_back({n.code, n.kind, n.childCount});
      }
      t.elements.push_back(std::move(element));
    }
    if (whole) templates_[label] = std::move(t);
  }
}

const GrammarLineConversions* CompiledGrammarLines::Line(std::uint16_t ruleLabel) const {
  return ruleLabel < conversions_.size() && conversions_[ruleLabel] ? &*conversions_[ruleLabel] : nullptr;
}

const GrammarTemplate* CompiledGrammarLines::Template(std::uint16_t ruleLabel) const {
  return ruleLabel < templates_.size() && templates_[ruleLabel] ? &*templates_[ruleLabel] : nullptr;
}

}  // namespace ej
