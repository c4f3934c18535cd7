/*
 * Creates a COM object from a class name and calls its members through IDispatch with arguments
 * given as text. Control passes from run to call, which reads the words and picks a single call or
 * a script; create makes the object, and invoke turns words into variants, makes the call and
 * prints. A script keeps one object for all its lines. The first nonzero status travels back
 * unchanged to the caller of run.
 */
#include "tools/autoclient/autoclient.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"

namespace tools::autoclient {

using namespace platform::com;

namespace {

std::string hex(HRESULT hr) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(hr));
  return b;
}

// Objects and arrays get a placeholder before any conversion to text is tried. Reading punkVal
// serves VT_DISPATCH too, since both pointers share one place in the union.
std::string show(const VARIANT& v) {
  Variant text;
  if (v.vt == VT_EMPTY) return "";
  if (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) return v.punkVal ? "<object>" : "<nothing>";
  if (v.vt & VT_ARRAY) return "<array>";
  if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR))) return "<value>";
  return Bstr(std::u16string_view(text.bstrVal ? text.bstrVal : u"", SysStringLen(text.bstrVal))).ToUtf8();
}

// The text of an argument given as "file:<path>" or "stdin:"; false when it cannot be read.
bool readArgument(const std::string& spec, std::istream& in, std::string* text, std::ostream& out) {
  std::ostringstream all;
  if (spec == "stdin:") {
    all << in.rdbuf();
  } else {
    std::ifstream f(spec.substr(5), std::ios::binary);
    if (!f) {
      out << "cannot read " << spec.substr(5) << "\n";
      return false;
    }
    all << f.rdbuf();
  }
  *text = all.str();
  return true;
}

std::string errorText() {
  ComPtr<IErrorInfo> info;
  // S_FALSE means that no error object is set, yet it is a success code, so the test is against
  // S_OK and not FAILED. Fetching also clears the object, so a second call would find none.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return "";
  std::u16string d = readErrorInfo(info.get()).description;
  return d.empty() ? "" : ": " + Bstr(std::u16string_view(d)).ToUtf8();
}

// Reads a leading "-get" / "-put" at args[*i].
WORD flagsOf(const std::vector<std::string>& args, size_t* i) {
  if (*i < args.size() && args[*i] == "-get") {
    ++*i;
    return DISPATCH_PROPERTYGET;
  }
  if (*i < args.size() && args[*i] == "-put") {
    ++*i;
    return DISPATCH_PROPERTYPUT;
  }
  // With no switch both kinds are allowed, so a bare name reaches a method or a property.
  return DISPATCH_METHOD | DISPATCH_PROPERTYGET;
}

int create(const std::string& name, ComPtr<IDispatch>* object, std::ostream& out) {
  std::u16string progId = Bstr::FromUtf8(name).ToUtf16();
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
  if (FAILED(hr)) {
    out << "unknown class " << name << " (" << hex(hr) << ")\n";
    return 2;
  }
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IDispatch::iid, object->putVoid());
  if (FAILED(hr)) {
    out << "cannot create " << name << " (" << hex(hr) << ")" << errorText() << "\n";
    return 2;
  }
  return 0;
}

// Calls args[first] with the arguments after it.
int invoke(IDispatch* object, WORD flags, const std::vector<std::string>& args, size_t first,
           std::ostream& out, std::istream& in) {
  std::u16string member = Bstr::FromUtf8(args[first]).ToUtf16();
  std::vector<Variant> values;
  std::deque<Variant> outs;  // stable addresses for the by-reference slots
  values.reserve(args.size());
  for (size_t a = first + 1; a < args.size(); ++a) {
    const std::string& s = args[a];
    int32_t n = 0;
    // A word is a number when it is used up to its end and fits 32 bits: "7" becomes VT_I4, while
    // "7a" and "3000000000" go on as text.
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s == "@out") {
      outs.emplace_back();
      Variant ref;
      ref.vt = VT_BYREF | VT_VARIANT;
      ref.pvarVal = &outs.back();
      values.push_back(ref);  // a by-reference value owns nothing; copies share the slot
    } else if (!s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size()) {
      values.push_back(Variant::fromI4(n));
    } else if (s.rfind("file:", 0) == 0 || s == "stdin:") {
      std::string text;
      if (!readArgument(s, in, &text, out)) return 1;
      values.push_back(Variant::fromString(Bstr::FromUtf8(text).ToUtf16()));
    } else {
      // The prefix comes off after the other forms were tested, so "s:12" is the text 12 and
      // "s:@out" the text @out.
      std::string text = s.rfind("s:", 0) == 0 ? s.substr(2) : s;
      values.push_back(Variant::fromString(Bstr::FromUtf8(text).ToUtf16()));
    }
  }
  // Plain VARIANT structures free nothing themselves, so values must outlive the call that reads
  // raw.
  std::vector<VARIANT> raw(values.begin(), values.end());
  DispatchOutcome r = callByName(object, member, flags, raw);
  // Tested before FAILED because the useful code is then in scode: a refusing member shows
  // 0x80070005, not the general DISP_E_EXCEPTION.
  if (r.hr == DISP_E_EXCEPTION) {
    out << "call failed: " << hex(r.scode) << " " << Bstr(std::u16string_view(r.description)).ToUtf8()
        << "\n";
    return 3;
  }
  if (FAILED(r.hr)) {
    out << "call failed: " << hex(r.hr) << "\n";
    return 3;
  }
  if (r.result.vt != VT_EMPTY) out << show(r.result) << "\n";
  // A slot the call left empty still prints an empty line, which keeps the outputs in their
  // places.
  for (const Variant& o : outs) out << show(o) << "\n";
  return 0;
}

// The words of a script line: blanks separate them; a word in double quotes keeps its blanks
// (the quotes are dropped, and "s:" may come before the opening quote).
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] == '"') {
        size_t close = line.find('"', i + 1);
        // An unclosed quote runs to the end of the line: in x "ab the value of close becomes 5,
        // the word ab is taken, and i = 6 ends both loops.
        if (close == std::string::npos) close = line.size();
        word += line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        word += line[i++];
      }
    }
    words.push_back(word);
  }
  return words;
}

// One object, the script's calls on it in turn, one a line; the first failing call ends it.
int script(const std::string& name, std::ostream& out, std::istream& in) {
  ComPtr<IDispatch> object;
  if (int rc = create(name, &object, out)) return rc;
  // The script itself comes from in, so "stdin:" in a script line reads this empty stream instead
  // of the lines to come.
  std::istringstream none;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = wordsOf(line);
    if (words.empty() || words[0].rfind("#", 0) == 0) continue;
    size_t i = 0;
    WORD flags = flagsOf(words, &i);
    if (i >= words.size()) {
      out << "no member in: " << line << "\n";
      return 1;
    }
    if (int rc = invoke(object.get(), flags, words, i, out, none)) return rc;
  }
  return 0;
}

int call(const std::vector<std::string>& args, std::ostream& out, std::istream& in) {
  if (args.size() == 2 && args[0] == "-script") return script(args[1], out, in);
  size_t i = 0;
  WORD flags = flagsOf(args, &i);
  // Class and member must both follow the switch: "-get X" has 2 words with i at 1, and 2 < 3
  // gives the usage text.
  if (args.size() < i + 2) {
    out << "usage: autoclient [-get | -put] <ProgID> <member> [argument...]\n"
           "       autoclient -script <ProgID> < calls (one \"[-get | -put] <member> [argument...]\" a "
           "line)\n";
    return 1;
  }
  ComPtr<IDispatch> object;
  if (int rc = create(args[i], &object, out)) return rc;
  return invoke(object.get(), flags, args, i + 1, out, in);
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::istream& in) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  // The object pointers live inside call and script, so they are released before COM is closed
  // below.
  int rc = call(args, out, in);
  CoUninitialize();
  return rc;
}

int run(const std::vector<std::string>& args, std::ostream& out) {
  std::istringstream none;
  return run(args, out, none);
}

}  // namespace tools::autoclient
