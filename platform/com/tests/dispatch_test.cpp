// Identity through several interfaces, and IDispatch served from descriptors.
#include "platform/com/dispatch.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"

using namespace platform::com;

namespace {

// The order of the virtual methods fixes their slots, 7 for Add to 11 for Fail, after three from
// IUnknown and four from IDispatch. The table in descriptor() must keep the same order.
struct ICalc : IDispatch {
  static constexpr IID iid = guid("{11111111-0000-0000-0000-000000000001}");
  static const desc::Interface& descriptor();
  virtual HRESULT Add(int32_t a, int32_t b, int32_t* sum) = 0;
  virtual HRESULT get_Label(BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR label) = 0;
  virtual HRESULT Split(BSTR whole, BSTR* head, VARIANT* rest) = 0;
  virtual HRESULT Fail(int32_t code) = 0;
};

// Ping has the same dispatch id, 1, as ICalc's Add, so an id means something only together with
// the interface that serves it.
struct IOther : IDispatch {
  static constexpr IID iid = guid("{11111111-0000-0000-0000-000000000002}");
  static const desc::Interface& descriptor();
  virtual HRESULT Ping(int32_t* n) = 0;
};

// Has no descriptor and does not derive from IDispatch, so it can be reached by QueryInterface but
// not by name.
struct IPlain : IUnknown {
  static constexpr IID iid = guid("{11111111-0000-0000-0000-000000000003}");
  virtual HRESULT Nothing() = 0;
};

// Both Label entries share id 2; the flags of the call choose between reading and writing. The
// table and the descriptor are static because callers keep references into them.
const desc::Interface& ICalc::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ICalc::Add>("Add", 1, desc::Retval),
      desc::propget<&ICalc::get_Label>("Label", 2),
      desc::propput<&ICalc::put_Label>("Label", 2),
      desc::method<&ICalc::Split>("Split", 3),
      desc::method<&ICalc::Fail>("Fail", 4),
  };
  static const desc::Interface d{iid, "ICalc", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& IOther::descriptor() {
  static constexpr desc::Method m[] = {desc::method<&IOther::Ping>("Ping", 1, desc::Retval)};
  static const desc::Interface d{iid, "IOther", &desc::dispatchBase(), m};
  return d;
}

// With two dual interfaces, a request for plain IDispatch would be ambiguous. DispatchVia settles
// it: the ICalc part answers, and IOther's methods are reached through IOther.
class Calc : public ComObject<Calc, DualImpl<ICalc>, DualImpl<IOther>, IPlain, SupportErrorInfoFor<ICalc>> {
 public:
  using DispatchVia = ICalc;
  HRESULT Add(int32_t a, int32_t b, int32_t* sum) override {
    *sum = a * 10 + b;  // not symmetric, so swapped arguments show
    return S_OK;
  }
  // Detach gives the new string up to the caller, who must free it; label_ itself is not handed
  // out.
  HRESULT get_Label(BSTR* label) override {
    *label = Bstr(label_).Detach();
    return S_OK;
  }
  // A null BSTR counts as empty text. The length comes from SysStringLen, not from a search for a
  // NUL, so embedded NULs are kept.
  HRESULT put_Label(BSTR label) override {
    label_ = label ? std::u16string(label, SysStringLen(label)) : u"";
    return S_OK;
  }
  // Both results pass to the caller: "xyz" gives "x" in head and "yz" in rest. The text must hold
  // at least one character, because substr(1) throws on an empty string.
  HRESULT Split(BSTR whole, BSTR* head, VARIANT* rest) override {
    std::u16string w(whole, SysStringLen(whole));
    *head = Bstr(w.substr(0, 1)).Detach();
    rest->vt = VT_BSTR;
    rest->bstrVal = Bstr(w.substr(1)).Detach();
    return S_OK;
  }
  // Fails the same way for every code, but only code 1 leaves error details on the thread, so a
  // test can compare a failure with text and one without.
  HRESULT Fail(int32_t code) override {
    if (code == 1) setThreadError({GUID_NULL, u"Calc.1", u"went wrong\nCalc::Fail()", u"", 0});
    return E_INVALIDARG;
  }
  HRESULT Ping(int32_t* n) override {
    *n = 77;
    return S_OK;
  }
  HRESULT Nothing() override { return S_OK; }

 private:
  std::u16string label_ = u"start";
};

// COM compares objects by their IUnknown pointer, so a request for it must give the same address
// whichever interface it starts from, including one that is not dual.
TEST(ComObject, AnswersEachInterfaceWithOneIdentity) {
  auto calc = Calc::create();
  ComPtr<IUnknown> u1 = calc.as<ICalc>().as<IUnknown>();
  ComPtr<IUnknown> u2 = calc.as<IOther>().as<IUnknown>();
  ComPtr<IUnknown> u3 = calc.as<IPlain>().as<IUnknown>();
  EXPECT_TRUE(u1 && u1 == u2 && u2 == u3);
  // Compared as void* because the bases of Calc lie at different addresses, and a typed comparison
  // could adjust the pointers. The identity is the address of the ICalc part.
  EXPECT_EQ(static_cast<void*>(u1.get()), static_cast<void*>(static_cast<ICalc*>(calc.get())));

  ComPtr<IDispatch> d = calc.as<IDispatch>();
  EXPECT_EQ(static_cast<void*>(d.get()), static_cast<void*>(static_cast<ICalc*>(calc.get())));
  // Starts out non-null so the check below can see that a failed query clears it.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(calc->QueryInterface(guid("{11111111-0000-0000-0000-0000000000FF}"), &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
}

TEST(ComObject, SupportsErrorInfoOnlyForTheNamedInterface) {
  auto calc = Calc::create();
  ComPtr<ISupportErrorInfo> s = calc.as<ISupportErrorInfo>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->InterfaceSupportsErrorInfo(ICalc::iid), S_OK);
  // S_FALSE is a success code, so a caller has to compare with S_OK and not merely test for
  // failure.
  EXPECT_EQ(s->InterfaceSupportsErrorInfo(IOther::iid), S_FALSE);
  EXPECT_EQ(s.as<IUnknown>(), calc.as<ICalc>().as<IUnknown>());
}

TEST(ComObject, HoldsTheModuleLockWhileAlive) {
  // Counts are compared with the starting value, not with zero, because the process module is
  // shared with everything else in this program.
  long before = ServerModule::process().lockCount();
  {
    auto calc = Calc::create();
    EXPECT_EQ(ServerModule::process().lockCount(), before + 1);
  }
  EXPECT_EQ(ServerModule::process().lockCount(), before);
}

// Takes arguments in the order they are written in C++. The raw copies do not own their strings,
// so the Variants in args must live until callByName returns; the caller's full expression keeps
// them alive that long.
DispatchOutcome call(IDispatch* d, std::u16string_view name, WORD flags,
                     std::initializer_list<Variant> args) {
  std::vector<VARIANT> raw(args.begin(), args.end());
  return callByName(d, name, flags, raw);
}

TEST(Dispatch, NamesResolveWithoutCaseOnlyOnTheServingInterface) {
  auto calc = Calc::create();
  ComPtr<IDispatch> d = calc.as<IDispatch>();
  // The strings are not const because GetIDsOfNames takes pointers to writable characters. Ping
  // exists on the object but not on ICalc, so it is unknown here.
  std::u16string names[] = {u"add", u"LABEL", u"Ping", u"Split"};
  DISPID expected[] = {1, 2, DISPID_UNKNOWN, 3};
  for (size_t i = 0; i < 4; ++i) {
    OLECHAR* n[] = {names[i].data()};
    DISPID id = 0;
    HRESULT hr = d->GetIDsOfNames(IID{}, n, 1, 0, &id);
    EXPECT_EQ(id, expected[i]);
    EXPECT_EQ(hr, id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK);
  }
  // The second dual serves its own methods through its own IDispatch slots.
  auto other = calc.as<IOther>();
  // Finding Ping through this pointer shows that each dual base answers with its own table.
  auto r = call(other.get(), u"Ping", DISPATCH_METHOD, {});
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(r.result.lVal, 77);
}

TEST(Dispatch, InvokeCoercesOrdersAndReturns) {
  auto calc = Calc::create();
  ComPtr<IDispatch> d = calc.as<IDispatch>();
  Variant i2;
  i2.vt = VT_I2;
  i2.iVal = 4;
  // A text and a 16-bit number both become int32_t: 3 * 10 + 4 is 34, while swapped arguments
  // would give 43.
  auto r = call(d.get(), u"Add", DISPATCH_METHOD, {Variant::fromString(u"3"), i2});
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(r.result.vt, VT_I4);
  EXPECT_EQ(r.result.lVal, 34);

  r = call(d.get(), u"Label", DISPATCH_PROPERTYPUT, {Variant::fromString(u"new")});
  ASSERT_EQ(r.hr, S_OK);
  // The label began as "start", so reading "new" proves that the put reached the object.
  r = call(d.get(), u"Label", DISPATCH_PROPERTYGET, {});
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(std::u16string(r.result.bstrVal), u"new");

  // Each entry breaks one thing: too few arguments (the return value of Add is not counted, so it
  // takes two), a method called as a property, and an unknown name.
  struct Bad {
    std::u16string name;
    WORD flags;
    std::vector<Variant> args;
    HRESULT expected;
  };
  std::vector<Bad> bad;
  bad.push_back({u"Add", DISPATCH_METHOD, {Variant::fromI4(1)}, DISP_E_BADPARAMCOUNT});
  bad.push_back(
      {u"Add", DISPATCH_PROPERTYGET, {Variant::fromI4(1), Variant::fromI4(2)}, DISP_E_MEMBERNOTFOUND});
  bad.push_back({u"Nope", DISPATCH_METHOD, {}, DISP_E_UNKNOWNNAME});
  for (auto& b : bad) {
    // The arguments sit in a vector here, which call() does not accept, so the copying is
    // repeated.
    std::vector<VARIANT> raw(b.args.begin(), b.args.end());
    EXPECT_EQ(callByName(d.get(), b.name, b.flags, raw).hr, b.expected) << (int)b.flags;
  }
}

TEST(Dispatch, TypeMismatchNamesTheArgument) {
  auto calc = Calc::create();
  ComPtr<IDispatch> d = calc.as<IDispatch>();
  // DISPPARAMS holds arguments last to first, and the reported index counts in that array. The bad
  // text is b, the second parameter, yet its index is 0.
  Variant args[2] = {Variant::fromString(u"abc"), Variant::fromI4(1)};  // reversed: b, a
  DISPPARAMS p{args, nullptr, 2, 0};
  // 99 is no valid index here, so an Invoke that never set it would be noticed.
  UINT argErr = 99;
  Variant result;
  EXPECT_EQ(d->Invoke(1, IID{}, 0, DISPATCH_METHOD, &p, &result, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);
}

TEST(Dispatch, OutParametersTravelByReference) {
  auto calc = Calc::create();
  ComPtr<IDispatch> d = calc.as<IDispatch>();
  BSTR head = SysAllocString(u"stale");  // replaced and freed by the call
  Variant rest;
  // Filled in reverse: args[2] is whole, args[1] is head and args[0] is rest. The by-reference
  // entries only point at the locals above, which receive the results.
  Variant args[3];
  args[2] = Variant::fromString(u"xyz");
  args[1].vt = VT_BYREF | VT_BSTR;
  args[1].pbstrVal = &head;
  args[0].vt = VT_BYREF | VT_VARIANT;
  args[0].pvarVal = &rest;
  DISPPARAMS p{args, nullptr, 3, 0};
  ASSERT_EQ(d->Invoke(3, IID{}, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(head), u"x");
  EXPECT_EQ(std::u16string(rest.bstrVal), u"yz");
  // The returned text belongs to the caller, and a bare BSTR has no destructor to free it; rest is
  // a Variant.
  SysFreeString(head);
  args[1].vt = VT_BSTR;  // an [out] argument not passed by reference
  // The union still holds the address of head from the first call, which must not be read as a
  // string now that the type says VT_BSTR.
  args[1].bstrVal = nullptr;
  EXPECT_EQ(d->Invoke(3, IID{}, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr), DISP_E_TYPEMISMATCH);
}

TEST(Dispatch, FailureBecomesExceptionWithTheThreadsErrorText) {
  auto calc = Calc::create();
  ComPtr<IDispatch> d = calc.as<IDispatch>();
  auto r = call(d.get(), u"Fail", DISPATCH_METHOD, {Variant::fromI4(1)});
  EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(r.scode, E_INVALIDARG);
  EXPECT_EQ(r.source, u"Calc.1");
  EXPECT_EQ(r.description, u"went wrong\nCalc::Fail()");

  // Code 0 sets no details, so the empty description shows that the text from the call before does
  // not leak into this one.
  r = call(d.get(), u"Fail", DISPATCH_METHOD, {Variant::fromI4(0)});
  EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(r.scode, E_INVALIDARG);
  EXPECT_EQ(r.description, u"");

  // Without an EXCEPINFO to fill, Invoke returns the method's own code instead of
  // DISP_E_EXCEPTION.
  Variant arg = Variant::fromI4(0);
  DISPPARAMS p{&arg, nullptr, 1, 0};
  EXPECT_EQ(d->Invoke(4, IID{}, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST(Descriptor, SlotsCountFromTheBases) {
  const auto& d = ICalc::descriptor();
  // Slots 0 to 6 belong to IUnknown and IDispatch. ICalc's five methods take 7 to 11, so 9 is
  // put_Label, while 12 and the inherited 6 find nothing.
  EXPECT_EQ(desc::firstSlot(d), 7);
  const desc::Method* m = desc::methodAtSlot(d, 9);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, desc::Kind::PropPut);
  EXPECT_EQ(desc::methodAtSlot(d, 12), nullptr);
  EXPECT_EQ(desc::methodAtSlot(d, 6), nullptr);
  ASSERT_EQ(m->params.size(), 1u);
  EXPECT_EQ(m->params[0].type, desc::Type::Bstr);
  const desc::Method* split = desc::methodAtSlot(d, 10);
  ASSERT_EQ(split->params.size(), 3u);
  EXPECT_EQ(split->params[1].dir, desc::Out);
  EXPECT_EQ(split->params[2].type, desc::Type::Variant);
}

struct IKinds : IDispatch {
  static constexpr IID iid = guid("{11111111-0000-0000-0000-000000000004}");
  static const desc::Interface& descriptor();
  virtual HRESULT Flags(VARIANT_BOOL on, uint8_t level, int16_t count, VARIANT_BOOL* wasOn) = 0;
  virtual HRESULT Find(int32_t flags, const GUID& riid, void** object) = 0;
  virtual HRESULT Which(GUID* kind) = 0;
};

// The extra numbers on Flags, 0 and 3, mark the parameters that are VARIANT_BOOL. Parameter 2 has
// the same C++ type but is not listed, so it stays a plain 16-bit integer.
const desc::Interface& IKinds::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IKinds::Flags, 0, 3>("Flags", 1, desc::Retval),
      desc::method<&IKinds::Find>("Find", 2),
      desc::method<&IKinds::Which>("Which", 3, desc::Retval),
  };
  static const desc::Interface d{iid, "IKinds", &desc::dispatchBase(), m};
  return d;
}

class Kinds : public ComObject<Kinds, DualImpl<IKinds>> {
 public:
  HRESULT Flags(VARIANT_BOOL on, uint8_t level, int16_t count, VARIANT_BOOL* wasOn) override {
    // Keeps the values as they arrived after conversion, for the test to compare.
    seen = {on, level, count};
    *wasOn = on ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  // Returns a code other than the expected type mismatch, so a call that wrongly got this far
  // would be noticed.
  HRESULT Find(int32_t, const GUID&, void**) override { return E_NOTIMPL; }
  HRESULT Which(GUID* kind) override {
    *kind = iid_of<IKinds>();
    return S_OK;
  }
  std::tuple<int, int, int> seen;
};

TEST(Descriptor, BoolByteGuidAndIidIsParameters) {
  const auto& d = IKinds::descriptor();
  const desc::Method& flags = d.methods[0];
  ASSERT_EQ(flags.params.size(), 4u);
  // VARIANT_BOOL and int16_t are one C++ type; the descriptor tells them apart.
  EXPECT_EQ(flags.params[0].type, desc::Type::Bool);
  EXPECT_EQ(flags.params[1].type, desc::Type::UI1);
  EXPECT_EQ(flags.params[2].type, desc::Type::I2);
  EXPECT_EQ(flags.params[3].type, desc::Type::Bool);
  EXPECT_EQ(flags.params[3].dir, desc::Out);
  const desc::Method& find = d.methods[1];
  EXPECT_EQ(find.params[1].type, desc::Type::Guid);
  EXPECT_EQ(find.params[2].type, desc::Type::IidIs);
  // Index, counted from zero, of the parameter that says which interface the void** will hold:
  // riid.
  EXPECT_EQ(find.params[2].iidIsParam, 1);
  EXPECT_EQ(d.methods[2].params[0].type, desc::Type::Guid);
  EXPECT_EQ(d.methods[2].params[0].dir, desc::Out);

  // Late-bound callers: a number becomes a VARIANT_BOOL (-1, not 1) and a byte; the Bool result
  // comes back as VT_BOOL; a GUID has no VARIANT form.
  auto kinds = Kinds::create();
  ComPtr<IDispatch> disp = kinds.as<IDispatch>();
  auto r = call(disp.get(), u"Flags", DISPATCH_METHOD,
                {Variant::fromI4(1), Variant::fromI4(200), Variant::fromI4(-3)});
  ASSERT_EQ(r.hr, S_OK);
  // The 1 arrives as VARIANT_TRUE, which is -1; 200 survives because the byte is unsigned, and -3
  // keeps its sign. As on is then non-zero, wasOn comes back false.
  EXPECT_EQ(kinds->seen, std::make_tuple(-1, 200, -3));
  EXPECT_EQ(r.result.vt, VT_BOOL);
  EXPECT_EQ(r.result.boolVal, VARIANT_FALSE);
  r = call(disp.get(), u"Flags", DISPATCH_METHOD,
           {Variant::fromI4(0), Variant::fromI4(256), Variant::fromI4(0)});
  EXPECT_EQ(r.hr, DISP_E_TYPEMISMATCH);  // 256 does not fit a byte
  r = call(disp.get(), u"Find", DISPATCH_METHOD, {Variant::fromI4(0), Variant::fromString(u"{}"), Variant()});
  EXPECT_EQ(r.hr, DISP_E_TYPEMISMATCH);
}

}  // namespace
