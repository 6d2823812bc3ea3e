// One attempt to open the account's connection to a server of one kind, with or without a speed test.
#pragma once

#include "process/uLoginState.h"

enum class ServerKind { Trade, Guomi, ZB, Auth };

// The first speed test measures the sites of the configured network type, a retry every site.
enum class Attempt { First, Retry };

// A failure leaves its text in `errorText`, unless the attempt was cancelled. Shows nothing and throws nothing.
bool ConnectToServer(TLoginState& state, ServerKind kind, String& errorText, Attempt attempt = Attempt::First);

bool UsesGuomiServers();
// Whether the settings ask for the fastest site in place of the default one.
bool ChoosesFastestSite(const TOptions& options);
int ChosenNetType();  // 0 for every network
