// The windows of the site-management library: communication settings, site manager and speed test.
#pragma once

#include "frame/intf/uFormIntf.h"

namespace host {

// Each showing is a "box" event. For a scripted user the window closes at once.
std::unique_ptr<TForm> NewSiteManager();

}  // namespace host
