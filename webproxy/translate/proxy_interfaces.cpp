/*
 * Describes the proxy's COM interfaces to the platform's COM layer. Each descriptor() lists an
 * interface's methods with their names and numbers and joins the list to the interface's
 * identifier, name and base. List and descriptor are function-local statics, so every call returns
 * a reference to the same object.
 */
#include "webproxy/translate/proxy_interfaces.h"

namespace webgate {

namespace desc = platform::com::desc;

// The descriptor is built on the first call, which C++ makes safe when several threads arrive
// together.
const desc::Interface& IProxyProgressHelper::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IProxyProgressHelper::SpecifyWaitHandle>("SpecifyWaitHandle", 1),
  };
  static const desc::Interface d{iid, "IProxyProgressHelper", &desc::dispatchBase(), m};
  return d;
}

// desc::Retval marks GetMoreSrcText as the one method here that hands back a result.
const desc::Interface& IProxyTranslationSource::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IProxyTranslationSource::SpecifySrc>("SpecifySrc", 1),
      desc::method<&IProxyTranslationSource::GetMoreSrcText>("GetMoreSrcText", 2, desc::Retval),
      desc::method<&IProxyTranslationSource::NoMore>("NoMore", 3),
  };
  static const desc::Interface d{iid, "IProxyTranslationSource", &desc::dispatchBase(), m};
  return d;
}

// Numbers 1 to 9 are also taken for IProxyTransSinkShowBoth, which builds on this descriptor; a
// method added here must not take 10.
const desc::Interface& IProxyTranslationSink::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IProxyTranslationSink::SetOutputSocket>("SetOutputSocket", 1),
      desc::method<&IProxyTranslationSink::SetTextToInsertInHeader>("SetTextToInsertInHeader", 2),
      desc::method<&IProxyTranslationSink::SetBaseURL>("SetBaseURL", 3),
      desc::method<&IProxyTranslationSink::SetThisPageURL>("SetThisPageURL", 4),
      desc::method<&IProxyTranslationSink::SetFramePrefix>("SetFramePrefix", 5),
      desc::method<&IProxyTranslationSink::SetFrameTranslationPrefix>("SetFrameTranslationPrefix", 6),
      desc::method<&IProxyTranslationSink::NoMore>("NoMore", 7),
      desc::method<&IProxyTranslationSink::WaitUntilDone>("WaitUntilDone", 8),
      desc::method<&IProxyTranslationSink::ShowErrors>("ShowErrors", 9),
  };
  static const desc::Interface d{iid, "IProxyTranslationSink", &desc::dispatchBase(), m};
  return d;
}

// The base is the sink's descriptor instead of the dispatch base, so the list holds only the added
// method, numbered on from the sink's 9.
const desc::Interface& IProxyTransSinkShowBoth::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IProxyTransSinkShowBoth::SetSource>("SetSource", 10),
  };
  static const desc::Interface d{iid, "IProxyTransSinkShowBoth", &IProxyTranslationSink::descriptor(), m};
  return d;
}

// Both methods hand back a result, so both carry the flag.
const desc::Interface& IURLFetcher::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IURLFetcher::Recv>("Recv", 1, desc::Retval),
      desc::method<&IURLFetcher::BytesAvailable>("BytesAvailable", 2, desc::Retval),
  };
  static const desc::Interface d{iid, "IURLFetcher", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& IProxyErrorLogger::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IProxyErrorLogger::GetErrorString>("GetErrorString", 1, desc::Retval),
  };
  static const desc::Interface d{iid, "IProxyErrorLogger", &desc::dispatchBase(), m};
  return d;
}

}  // namespace webgate
