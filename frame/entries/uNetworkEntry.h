// The network library: web requests and secure connections.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TNetworkEntry : public TDLLEntry<TNetworkEntry, kNetworkLibrary> {
public:
    Intf<IHttpClient> HttpInft(const Intf<IAsyncTCPClient>& connection = nullptr) const {
        return Fetch(api::HttpInft, connection);
    }
    Intf<IAsyncTCPClient> AsyncSslInft() const { return Fetch(api::AsyncSslInft); }
};

inline TNetworkEntry& NetworkEntry() { return TNetworkEntry::Instance(); }
