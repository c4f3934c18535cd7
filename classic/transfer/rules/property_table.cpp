/*
 * Declares, shadows, escapes and removes properties, and moves their values between tree nodes and
 * the value buffer. A symbol leads through recordOf_ to a definition record, which names a current
 * and an escaped attribute index and the top of a chain of shadowed ones on a stack shared by all
 * records. Node slots are keyed by attribute index, so switching declarations changes only the
 * record, while the values on the nodes stay where they are. The value buffer must be filled
 * before a declaration or a store, and holds the result after a load.
 */
#include "classic/transfer/rules/property_table.h"

#include <algorithm>
#include <string>

namespace classic {

namespace {

// Trace texts, in the engine's EUC-JP.
constexpr char kNotDefinedAtDelete[] =
    " \xa4\xac\xcc\xa4\xc4\xea\xb5\xc1\xa4\xce\xbb\xfe Prop_delete.\n";  // が未定義の時 Prop_delete.
constexpr char kTableFull[] =
    "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xc6\xa1\xbc\xa5\xd6\xa5\xeb\xa5\xaa\xa1\xbc\xa5\xd0"
    "\xa1\xbc\n";  // プロパティーテーブルオーバー
constexpr char kExists[] =
    "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa4\xac\xc2\xb8\xba\xdf ";  // プロパティーが存在
constexpr char kStackExists[] =
    "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc STACK \xa4\xac\xc2\xb8\xba\xdf\n";  // プロパティー
                                                                                          // STACK が存在

}  // namespace

// recordOf_ has one entry more than kNoSymbol, so kNoSymbol itself can be looked up and finds no
// record.
PropertyTable::PropertyTable(TreeNodes& nodes, SymbolTable& symbols, RuleDiagnostics& diagnostics)
    : nodes_(nodes), symbols_(symbols), diagnostics_(diagnostics) {
  buckets_.fill(0xFFFF);
  recordOf_.assign(std::size_t{kNoSymbol} + 1, 0xFFFF);
}

// Following the address of the link, not the record, lets one assignment serve for a bucket head
// and for a record inside the chain. Attributes and stack entries are not released here, so the
// caller must have dealt with them before.
void PropertyTable::Unlink(std::uint16_t record) {
  Definition& d = definitions_[record];
  // The low four bits choose among the 16 buckets: symbol 37 goes to bucket 5.
  std::uint16_t* link = &buckets_[d.symbol & 15];
  while (*link != 0xFFFF && *link != record) link = &definitions_[*link].next;
  if (*link == record) *link = d.next;
  // Must come before the record is cleared, which wipes the symbol. The cleared record counts as
  // free because its symbol is kNoSymbol.
  recordOf_[d.symbol] = 0xFFFF;
  d = Definition{};
}

std::uint16_t PropertyTable::TakeAttribute() {
  // The lowest free attribute, as always; none below the mark is free.
  for (std::size_t a = lowestFree_; a < kAttributes; ++a) {
    Attribute& attribute = attributes_[a];
    if (attribute.free) {
      // Emptied, not replaced, so that its values keep their room.
      attribute.type = attribute.valueType = 'N';
      attribute.values.clear();
      attribute.free = false;
      // Everything up to a has now been found taken, so the next search can start behind it.
      lowestFree_ = a + 1;
      return static_cast<std::uint16_t>(a);
    }
  }
  // With the mark at the end, further calls fail without a scan until FreeAttribute lowers it.
  lowestFree_ = kAttributes;
  return kNoAttribute;
}

// Leaves the nodes alone, so it suffices by itself only for an attribute under which no node has
// stored a value; otherwise DropAttribute is needed.
void PropertyTable::FreeAttribute(std::uint16_t attribute) {
  if (attribute >= kAttributes) return;
  Attribute& a = attributes_[attribute];
  a.type = a.valueType = 'N';
  a.values.clear();
  a.free = true;
  // With the mark at 12, freeing 5 moves it to 5, while freeing 20 leaves it at 12.
  lowestFree_ = std::min<std::size_t>(lowestFree_, attribute);
}

// The nodes have to be stripped because TakeAttribute hands the index out again, and old values
// would then show up under another property.
void PropertyTable::DropAttribute(std::uint16_t attribute) {
  if (attribute == kNoAttribute) return;
  FreeAttribute(attribute);
  nodes_.StripAttribute(attribute);
}

// Overwrites the current attribute without freeing it; the caller must have dropped it or moved it
// elsewhere first.
void PropertyTable::PopStack(Definition& d) {
  if (d.stackTop == 0xFFFF) {
    d.current = kNoAttribute;
    return;
  }
  StackEntry& top = stack_[d.stackTop];
  d.current = top.saved;
  // Read before the entry is cleared, since top refers to the entry itself. Clearing sets saved to
  // 0xFFFF, the mark by which DefineProperty finds a free entry.
  const std::uint16_t next = top.next;
  top = StackEntry{};
  d.stackTop = next;
}

std::uint16_t PropertyTable::CurrentAttribute(std::uint16_t s) const {
  const std::uint16_t r = Find(s);
  return r == 0xFFFF ? kNoAttribute : definitions_[r].current;
}

std::uint16_t PropertyTable::EscapedAttribute(std::uint16_t s) const {
  const std::uint16_t r = Find(s);
  return r == 0xFFFF ? kNoAttribute : definitions_[r].escaped;
}

// Shadowed attributes waiting on the stack are not included.
std::vector<std::uint16_t> PropertyTable::DeclaredAttributes() const {
  std::vector<std::uint16_t> out;
  for (std::uint16_t head : buckets_)
    for (std::uint16_t r = head; r != 0xFFFF; r = definitions_[r].next) {
      if (definitions_[r].current != kNoAttribute) out.push_back(definitions_[r].current);
      if (definitions_[r].escaped != kNoAttribute) out.push_back(definitions_[r].escaped);
    }
  return out;
}

std::vector<std::uint16_t> PropertyTable::CurrentAttributes() const {
  std::vector<std::uint16_t> out;
  for (std::uint16_t head : buckets_)
    for (std::uint16_t r = head; r != 0xFFFF; r = definitions_[r].next)
      if (definitions_[r].current != kNoAttribute) out.push_back(definitions_[r].current);
  return out;
}

// A symbol with a current attribute has it pushed on the stack and shadowed; an unknown symbol
// gets a new record; a record left with only an escaped attribute is reused as it is. For example,
// if s holds attribute 7 and is declared again with 8, the stack saves 7, current becomes 8, and
// PropDelete later brings 7 back with its node values.
void PropertyTable::DefineProperty(std::uint16_t s) {
  std::uint16_t r = Find(s);
  if (r != 0xFFFF && definitions_[r].current != kNoAttribute) {
    // The 30 entries are shared by all properties, so the limit is on shadowed declarations in
    // total, not per symbol.
    std::size_t e = 0;
    while (e < kStackEntries && stack_[e].saved != 0xFFFF) ++e;
    if (e == kStackEntries) {
      diagnostics_.Trace("PROPERTY STACK OV.\n");
      diagnostics_.RuleError(117);
      return;
    }
    stack_[e].saved = definitions_[r].current;
    stack_[e].next = definitions_[r].stackTop;
    definitions_[r].stackTop = static_cast<std::uint16_t>(e);
    definitions_[r].current = kNoAttribute;
  } else if (r == 0xFFFF) {
    std::size_t free = 0;
    while (free < kDefinitions && definitions_[free].symbol != kNoSymbol) ++free;
    if (free == kDefinitions) {
      diagnostics_.RuleError(118);
      return;
    }
    r = static_cast<std::uint16_t>(free);
    definitions_[r] = Definition{};
    definitions_[r].symbol = s;
    recordOf_[s] = r;
    // New records go to the head of the chain, so a bucket is walked newest first.
    definitions_[r].next = buckets_[s & 15];
    buckets_[s & 15] = r;
  }
  const std::uint16_t a = TakeAttribute();
  if (a == kNoAttribute) {
    diagnostics_.Trace(kTableFull);
    diagnostics_.FatalTranslationError();
    return;
  }
  Attribute& attribute = attributes_[a];
  attribute.type = valueBuffer.type;
  attribute.valueType = valueBuffer.valueType;
  // Only symbol properties may list values. The fresh attribute is on no node yet, so freeing it
  // needs no stripping.
  if (valueBuffer.count > 0 && valueBuffer.valueType != 'S') {
    FreeAttribute(a);
    diagnostics_.RuleError(114);
    return;
  }
  // Inserting at the front reverses the list: elements 3, 5, 9 are kept as 9, 5, 3, and
  // LoadPropertyDefinition returns them in that order.
  for (std::size_t i = 0; i < valueBuffer.count && i < kValueElements; ++i)
    attribute.values.insert(attribute.values.begin(), valueBuffer.elements[i]);
  definitions_[r].current = a;
}

// Removes the current declaration only. An unknown symbol gives error 130, a record without a
// current attribute 140.
void PropertyTable::PropDelete(std::uint16_t s) {
  const std::uint16_t r = Find(s);
  if (r == 0xFFFF) {
    diagnostics_.Trace(symbols_.IdentStringXfer(s) + kNotDefinedAtDelete);
    diagnostics_.RuleError(130);
    return;
  }
  Definition& d = definitions_[r];
  if (d.current == kNoAttribute) {
    diagnostics_.RuleError(140);
    return;
  }
  DropAttribute(d.current);
  // With nothing shadowed to return to, the record goes too, unless an escaped attribute still
  // needs it.
  if (d.stackTop == 0xFFFF) {
    if (d.escaped == kNoAttribute) {
      Unlink(r);
    } else {
      d.current = kNoAttribute;
    }
  } else {
    PopStack(d);
  }
}

// Sets the current declaration aside with its node values intact and lets the shadowed one, if
// there is one, become current. A record has room for one escaped attribute, so a second escape is
// refused.
void PropertyTable::EscapeProperty(std::uint16_t s) {
  const std::uint16_t r = Find(s);
  if (r == 0xFFFF) {
    diagnostics_.RuleError(143);
    return;
  }
  Definition& d = definitions_[r];
  if (d.escaped != kNoAttribute) {
    diagnostics_.RuleError(145);
    return;
  }
  // Has to precede PopStack, which overwrites current.
  d.escaped = d.current;
  d.escapeDepth = 0;
  PopStack(d);
}

// Succeeds for an unknown symbol, which is declared from the value buffer, and for one that is
// only escaped, which is brought back.
void PropertyTable::DeclareLocalProperty(std::uint16_t s) {
  if (valueBuffer.count > kValueElements - 1) {
    diagnostics_.RuleError(23);
    return;
  }
  const std::uint16_t r = Find(s);
  if (r == 0xFFFF) {
    DefineProperty(s);
    return;
  }
  Definition& d = definitions_[r];
  if (d.current != kNoAttribute) {
    diagnostics_.Trace(std::string(kExists) + symbols_.IdentStringXfer(s) + "\n");
    diagnostics_.FatalTranslationError();
  } else if (d.stackTop != 0xFFFF) {
    diagnostics_.Trace(kStackExists);
    diagnostics_.FatalTranslationError();
  } else if (d.escaped != kNoAttribute) {
    // The escaped attribute returns with its types and node values; the operands in the value
    // buffer are not used.
    d.current = d.escaped;
    d.escaped = kNoAttribute;
    d.escapeDepth = 0;
  } else {
    diagnostics_.Trace("Property INDEX struct error. " + symbols_.IdentStringXfer(s) + " \n");
  }
}

namespace {

// Collects the record numbers before the caller changes anything, because Unlink resets a record's
// next link and would cut short a walk in progress.
template <typename F>
void ForEachRecord(const std::array<std::uint16_t, PropertyTable::kBuckets>& buckets, F&& next,
                   std::vector<std::uint16_t>& out) {
  for (std::uint16_t head : buckets)
    for (std::uint16_t r = head; r != 0xFFFF; r = next(r)) out.push_back(r);
}

}  // namespace

void PropertyTable::EnterEscapeScope() {
  std::vector<std::uint16_t> records;
  ForEachRecord(
      buckets_, [this](std::uint16_t r) { return definitions_[r].next; }, records);
  for (std::uint16_t r : records) {
    Definition& d = definitions_[r];
    if (d.escaped == kNoAttribute) continue;
    // The depth is eight bits wide; one more step would wrap to 0, and the next LeaveEscapeScope
    // would drop the property too early.
    if (d.escapeDepth == 255) {
      diagnostics_.RuleError(148);
      return;
    }
    ++d.escapeDepth;
  }
}

// Counts the depth down but drops nothing, so no record is unlinked and the array can be walked
// directly.
void PropertyTable::CloseEscapeScope() {
  for (Definition& d : definitions_)
    if (d.symbol != kNoSymbol && d.escaped != kNoAttribute && d.escapeDepth > 0) --d.escapeDepth;
}

// Drops an escaped attribute only when its depth is already 0. Escaped at depth 0, then one
// EnterEscapeScope makes it 1, the first leave returns it to 0, and the second drops it.
void PropertyTable::LeaveEscapeScope() {
  std::vector<std::uint16_t> records;
  ForEachRecord(
      buckets_, [this](std::uint16_t r) { return definitions_[r].next; }, records);
  for (std::uint16_t r : records) {
    Definition& d = definitions_[r];
    if (d.escaped == kNoAttribute) continue;
    if (d.escapeDepth > 0) {
      --d.escapeDepth;
      continue;
    }
    DropAttribute(d.escaped);
    d.escaped = kNoAttribute;
    if (d.current == kNoAttribute) Unlink(r);
  }
}

// Drops the escaped attributes whatever their depth.
void PropertyTable::ReleaseEscapedProperties() {
  std::vector<std::uint16_t> records;
  ForEachRecord(
      buckets_, [this](std::uint16_t r) { return definitions_[r].next; }, records);
  for (std::uint16_t r : records) {
    Definition& d = definitions_[r];
    if (d.escaped == kNoAttribute) continue;
    d.escapeDepth = 0;
    DropAttribute(d.escaped);
    d.escaped = kNoAttribute;
    if (d.current == kNoAttribute) Unlink(r);
  }
}

void PropertyTable::Reset() {
  // The node area is reset before the table, so no node holds a value to strip.
  for (const Definition& d : definitions_)
    if (d.symbol != kNoSymbol) recordOf_[d.symbol] = 0xFFFF;
  definitions_.fill(Definition{});
  buckets_.fill(0xFFFF);
  stack_.fill(StackEntry{});
  for (Attribute& a : attributes_) {
    // Cleared, not replaced, so that the next sentence reuses the room of the values.
    a.type = a.valueType = 'N';
    a.values.clear();
    a.free = true;
  }
  lowestFree_ = 0;
}

// The buffer's elements and count are left as they were.
bool PropertyTable::LoadPropertyTypes(std::uint16_t s) {
  const std::uint16_t a = CurrentAttribute(s);
  if (a == kNoAttribute || a >= kAttributes) return false;
  valueBuffer.type = attributes_[a].type;
  valueBuffer.valueType = attributes_[a].valueType;
  return true;
}

bool PropertyTable::LoadPropertyDefinition(std::string_view name) {
  const std::uint16_t s = symbols_.LookupSymbol(name);
  if (s == kNoSymbol) return false;
  const std::uint16_t a = CurrentAttribute(s);
  if (a == kNoAttribute) return false;
  const Attribute& attribute = attributes_[a];
  valueBuffer.type = attribute.type;
  valueBuffer.valueType = attribute.valueType;
  valueBuffer.count = 0;
  for (std::uint16_t v : attribute.values) {
    if (valueBuffer.count == kValueElements) break;
    valueBuffer.elements[valueBuffer.count++] = v;
  }
  return true;
}

// For an undeclared symbol the buffer stays untouched; for a declared one lacking the attribute
// asked for, it is emptied. Both return kNoAttribute.
std::uint16_t PropertyTable::LoadNodeProperty(std::uint16_t n, std::uint16_t s, char side) {
  const std::uint16_t r = Find(s);
  if (r == 0xFFFF) return kNoAttribute;
  const std::uint16_t a = side == 'E' ? definitions_[r].escaped : definitions_[r].current;
  LoadNodeAttribute(n, a);
  return a;
}

void PropertyTable::LoadNodeAttribute(std::uint16_t n, std::uint16_t attribute) {
  if (attribute == kNoAttribute || attribute >= kAttributes || n == kNoNode) {
    valueBuffer.type = 'N';
    valueBuffer.valueType = 'N';
    valueBuffer.count = 0;
    return;
  }
  const Attribute& a = attributes_[attribute];
  valueBuffer.valueType = a.valueType;
  const TreeNode& node = nodes_[n];
  // A clear bit shows that the value is absent and saves the scan; a set bit does not settle it,
  // so the scan may still reach the end.
  if (!(node.present & PresenceBit(attribute))) {
    valueBuffer.count = 0;
    return;
  }
  const PropertySlot* slot = node.slots.data();
  const PropertySlot* const end = slot + node.used;
  while (slot != end && slot->attribute != attribute) ++slot;
  if (slot == end) {
    valueBuffer.count = 0;
    return;
  }
  valueBuffer.type = a.type;
  if (a.type == 'E') {
    valueBuffer.elements[0] = slot->value;
    valueBuffer.count = slot->value == 0xFFFF ? 0 : 1;
  } else if (slot->value == 0xFFFF) {
    valueBuffer.count = 0;
  } else if (slot->storage != kDirectValue) {
    // Here the slot's value is a cell number, and 0xFFFF ends the list unless the cell is full.
    const ValueCell& cell = nodes_.Cell(slot->value);
    std::uint8_t count = 0;
    while (count < kCellElements && cell.elements[count] != 0xFFFF) {
      valueBuffer.elements[count] = cell.elements[count];
      ++count;
    }
    valueBuffer.type = 'S';
    valueBuffer.count = count;
  } else {
    valueBuffer.elements[0] = slot->value;
    valueBuffer.count = 1;
  }
}

// Replaces, adds or, with an empty buffer, removes the node's value. The attribute's own type
// decides the storage, not the type in the buffer.
void PropertyTable::SetNodeProperty(std::uint16_t n, std::uint16_t attribute) {
  if (n == kNoNode || attribute >= kAttributes) return;
  const std::size_t used = nodes_.UsedSlots(n);
  std::size_t i = 0;
  if (nodes_[n].present & PresenceBit(attribute))
    while (i < used && nodes_[n].slots[i].attribute != attribute) ++i;
  else
    i = used;
  PropertySlot* slots = nodes_[n].slots.data();
  if (i < used) {
    // The old cell is given back before the slot is overwritten, as its number would be lost
    // afterwards.
    nodes_.FreeValueCell(slots[i].storage, slots[i].value);
    slots[i].storage = kDirectValue;
    if (valueBuffer.count == 0) {
      nodes_.RemoveSlot(n, i);
      return;
    }
  } else {
    if (valueBuffer.count == 0) return;
    // The slot after the last used one holds the end mark, so 59 properties is the most.
    if (i + 1 >= kNodeSlots) {
      diagnostics_.Trace("NODE_PROP_ELEMENT OVER.\n");
      diagnostics_.FatalTranslationError();
      return;
    }
    slots[i + 1].attribute = kNoAttribute;
    nodes_[n].used = static_cast<std::uint8_t>(i + 1);
  }
  slots[i].attribute = attribute;
  nodes_[n].present |= PresenceBit(attribute);
  slots[i].value = valueBuffer.elements[0];
  slots[i].storage = kDirectValue;
  // A set of one stays in the slot like a single value. A set of 12 and 40 goes to a cell as 12,
  // 40, 0xFFFF and so on; elements beyond kCellElements are not kept.
  if (attributes_[attribute].type == 'S' && valueBuffer.count != 1) {
    const std::uint16_t cell = nodes_.AllocValueCell();
    ValueCell& c = nodes_.Cell(cell);
    c.elements.fill(0xFFFF);
    for (std::size_t k = 0; k < valueBuffer.count && k < kCellElements; ++k)
      c.elements[k] = valueBuffer.elements[k];
    slots = nodes_[n].slots.data();
    slots[i].value = cell;
    slots[i].storage = 0;
  }
}

// Stores under the current declaration only: an undeclared symbol sets the stop flag, and one that
// is merely escaped gives error 107.
void PropertyTable::StoreNodeProperty(std::uint16_t n, std::uint16_t s) {
  const std::uint16_t r = Find(s);
  if (r == 0xFFFF) {
    diagnostics_.stopFlag = kInternalLimit;
    return;
  }
  if (definitions_[r].current == kNoAttribute) {
    diagnostics_.RuleError(107);
    return;
  }
  SetNodeProperty(n, definitions_[r].current);
}

}  // namespace classic
