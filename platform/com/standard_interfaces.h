// The system interfaces that cross apartments and processes besides IDispatch: IClassFactory
// and ISupportErrorInfo get descriptors and proxies here; IStream, IPersist and IPersistStream
// in stream_remoting.h.
#pragma once

namespace platform::com {

// Safe to call more than once; done by the remote layer before its first call.
void registerStandardInterfaces();

}  // namespace platform::com
