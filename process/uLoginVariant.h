// The four logins that share one request and one way of copying its answer. Each row of their tables names the
// variants that it is for.
#pragma once

enum TLoginVariant : unsigned {
    lvMain = 1,        // of the roads, pre-login included
    lvLinked = 2,      // of a sub-account
    lvStandAlone = 4,  // on a connection that the host has opened
    lvAuth = 8,        // of a member account, at the authentication server
};

using TLoginVariants = unsigned;

inline constexpr TLoginVariants kTradeLogins = lvMain | lvLinked | lvStandAlone;
inline constexpr TLoginVariants kAllLogins = kTradeLogins | lvAuth;
