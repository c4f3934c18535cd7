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
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return "";
  std::u16string d = readErrorInfo(info.get()).description;
  return d.empty() ? "" : ": " + Bstr(std::u16string_view(d)).ToUtf8();
}

int call(const std::vector<std::string>& args, std::ostream& out, std::istream& in) {
  WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  size_t i = 0;
  if (i < args.size() && args[i] == "-get") {
    flags = DISPATCH_PROPERTYGET;
    ++i;
  } else if (i < args.size() && args[i] == "-put") {
    flags = DISPATCH_PROPERTYPUT;
    ++i;
  }
  if (args.size() < i + 2) {
    out << "usage: autoclient [-get | -put] <ProgID> <member> [argument...]\n";
    return 1;
  }
  std::u16string progId = Bstr::FromUtf8(args[i]).ToUtf16();
  std::u16string member = Bstr::FromUtf8(args[i + 1]).ToUtf16();

  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
  if (FAILED(hr)) {
    out << "unknown class " << args[i] << " (" << hex(hr) << ")\n";
    return 2;
  }
  ComPtr<IDispatch> object;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IDispatch::iid, object.putVoid());
  if (FAILED(hr)) {
    out << "cannot create " << args[i] << " (" << hex(hr) << ")" << errorText() << "\n";
    return 2;
  }

  std::vector<Variant> values;
  std::deque<Variant> outs;  // stable addresses for the by-reference slots
  values.reserve(args.size());
  for (size_t a = i + 2; a < args.size(); ++a) {
    const std::string& s = args[a];
    int32_t n = 0;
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
      std::string text = s.rfind("s:", 0) == 0 ? s.substr(2) : s;
      values.push_back(Variant::fromString(Bstr::FromUtf8(text).ToUtf16()));
    }
  }
  std::vector<VARIANT> raw(values.begin(), values.end());
  DispatchOutcome r = callByName(object.get(), member, flags, raw);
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
  for (const Variant& o : outs) out << show(o) << "\n";
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::istream& in) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int rc = call(args, out, in);
  CoUninitialize();
  return rc;
}

int run(const std::vector<std::string>& args, std::ostream& out) {
  std::istringstream none;
  return run(args, out, none);
}

}  // namespace tools::autoclient
