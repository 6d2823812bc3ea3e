// The buttons of the extended window that choose the trading site of the next login: the communication settings, the
// speed test, and the default or the fastest site followed by a login at once.
#pragma once

#include "frame/services/uOptions.h"
#include "runtime/ui/uButtons.h"

enum class TSiteChoice { Default, Fastest };

// The communication settings when the container is in application-form mode, else the site manager; without the
// container, the site manager.
void btnConfigClick();
// With "ClientHQ50" the host's site manager, else the site-management library's speed-test form, shown modally.
void btnTestSpeedClick(const TOptions& options);
// Only with the business container: notice 122, "ChooseTradeServerType", then a click on the login button.
void ConnectSite(TSiteChoice choice, const TOptions& options, TButton& btnLogin);
