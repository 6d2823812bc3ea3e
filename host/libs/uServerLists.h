// The parameter library's server lists. `options` is the <List> element of the ways to reach them.
#pragma once

#include "frame/intf/uServerIntf.h"
#include "host/libs/uParamNode.h"

namespace host {

Intf<IServerList> ServersIn(const TParamNode& list, const TParamNode& options);
Intf<IConnectOptions> ConnectOptionsIn(const TParamNode& options);
Intf<ISiteListHolder> NewRedirectSites(const TParamNode& options);  // two empty lists that are never saved

}  // namespace host
