// Connection points: how an object calls back the clients that connected themselves to one of
// its outgoing (event) interfaces, in this process or from another one.
//
// The source object answers IConnectionPointContainer and keeps one ConnectionPoint a
// outgoing interface as a member:
//
//   class Browser : public ComObject<Browser, DualImpl<IBrowser>, IConnectionPointContainer> {
//    public:
//     HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** p) override {
//       return findConnectionPoint({&events_}, riid, p);
//     }
//     ...
//     ConnectionPoint events_{unknown(), IBrowserEvents::iid};
//   };
//   events_.fire(2, {Variant::fromI4(kind), Variant::fromString(text)});
//
// A client connects with connectionAdvise and disconnects with connectionUnadvise. The
// outgoing interface must be known to both processes (its descriptor and proxy registered), as
// any interface that crosses processes.
#pragma once

#include <initializer_list>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/com/descriptor.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace platform::com {

inline constexpr HRESULT CONNECT_E_NOCONNECTION = hr(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = hr(0x80040202);

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  static constexpr IID iid = guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
  static const desc::Interface& descriptor();
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  // The sink must answer the outgoing interface (CONNECT_E_CANNOTCONNECT otherwise); the cookie
  // is never 0.
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  // Enumerating the connections is not offered here (E_NOTIMPL); the slot keeps the order.
  virtual HRESULT EnumConnections(IUnknown** connections) = 0;
};

struct IConnectionPointContainer : IUnknown {
  static constexpr IID iid = guid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
  static const desc::Interface& descriptor();
  // Not offered here (E_NOTIMPL); the slot keeps the order.
  virtual HRESULT EnumConnectionPoints(IUnknown** points) = 0;
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};

// One outgoing interface of a source object. It lives as a member of the source and shares its
// reference count, so a client that holds the point keeps the source alive.
class ConnectionPoint final : public IConnectionPoint {
 public:
  // `owner` is the source's IUnknown (not counted here: the point is part of it).
  ConnectionPoint(IUnknown* owner, const IID& iid) : owner_(owner), iid_(iid) {}
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return owner_->AddRef(); }
  ULONG Release() override { return owner_->Release(); }
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IUnknown** connections) override;

  const IID& iid() const { return iid_; }
  size_t connections() const;
  // The connected sinks as the outgoing interface, in the order they connected.
  std::vector<ComPtr<IUnknown>> sinks() const;
  // For an outgoing dispinterface or dual: invokes `id` as a method on every sink with `args`
  // in natural order (a by-reference VARIANT passes a slot the sink may fill). A sink whose
  // process has gone is dropped. Gives S_OK, or the first failure after calling them all.
  HRESULT fire(DISPID id, std::span<VARIANT> args);
  HRESULT fire(DISPID id, std::initializer_list<Variant> args);
  // Drops every connection (the source is going away).
  void disconnectAll();

 private:
  IUnknown* owner_;
  IID iid_;
  mutable std::mutex m_;
  DWORD next_ = 1;
  std::vector<std::pair<DWORD, ComPtr<IUnknown>>> sinks_;
};

// FindConnectionPoint over the points of one source.
HRESULT findConnectionPoint(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                            IConnectionPoint** point);

// Connects `sink` to the outgoing interface `riid` of `source` (FindConnectionPoint, then Advise);
// `*cookie` names the connection for connectionUnadvise and is 0 after a failure.
HRESULT connectionAdvise(IUnknown* source, REFIID riid, IUnknown* sink, DWORD* cookie);
HRESULT connectionUnadvise(IUnknown* source, REFIID riid, DWORD cookie);

// Makes both interfaces callable between apartments and processes; safe to call more than once
// (the remote layer calls it before its first call).
void registerConnectionPointInterfaces();

}  // namespace platform::com
