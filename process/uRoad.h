// The discipline of every road: one at a time, a fresh start, and a release at the end whatever happened.
#pragma once

#include <functional>

#include "process/uLoginState.h"

// What a road lets go at its end.
enum class Release {
    Nothing,
    Connection,
    CookieAndConnection,
    ConnectionOnFailure,
    OpenConnectionOnFailure,
    CookieAndConnectionOnFailure,
    CookieAndOpenConnectionOnFailure,
};

// What a road resets at its start.
enum class Start { AsItIs, Uncancelled, UncancelledWithoutSite };

class TRoad {
public:
    TRoad(TLoginState& state, Release release, Start start = Start::UncancelledWithoutSite)
        : FState(&state), FRelease(release), FStart(start) {}

    // False at once, with nothing changed, while another road runs or when the process has no account.
    bool Run(const std::function<bool()>& steps);

    // Runs a whole road from inside a step of another, which is busy again afterwards.
    static bool RunInner(TLoginState& state, bool (ILoginProcess::*road)());
    // Counts a redirect and answers how many this login has met.
    static int CountRedirect(TLoginState& state);

private:
    void Begin();
    void End(bool succeeded);

    Intf<TLoginState> FState;  // a window may drop its process while the road waits
    Release FRelease;
    Start FStart;
};
