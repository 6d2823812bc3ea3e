#include "process/uRoad.h"

#include <algorithm>

#include "runtime/base/uException.h"

namespace {

struct TReleaseRule {
    Release Kind;
    bool AfterSuccessToo;
    bool ClearsCookie;
    bool OnlyWhenOpen;
};

constexpr TReleaseRule kReleaseRules[] = {
    {.Kind = Release::Connection, .AfterSuccessToo = true},
    {.Kind = Release::CookieAndConnection, .AfterSuccessToo = true, .ClearsCookie = true},
    {.Kind = Release::ConnectionOnFailure},
    {.Kind = Release::OpenConnectionOnFailure, .OnlyWhenOpen = true},
    {.Kind = Release::CookieAndConnectionOnFailure, .ClearsCookie = true},
    {.Kind = Release::CookieAndOpenConnectionOnFailure, .ClearsCookie = true, .OnlyWhenOpen = true},
};

}  // namespace

bool TRoad::Run(const std::function<bool()>& steps) {
    if (FState->FBusy || !FState->Account()) return false;
    FState->FBusy = true;
    const Finally idle([this] { FState->FBusy = false; });

    bool succeeded = false;
    try {
        Begin();
        succeeded = steps();
    } catch (...) {
        End(false);
        throw;
    }
    End(succeeded);
    return succeeded;
}

bool TRoad::RunInner(TLoginState& state, bool (ILoginProcess::*road)()) {
    const bool wasBusy = std::exchange(state.FBusy, false);
    ++state.FInnerRoads;
    const Finally resume([&] {
        --state.FInnerRoads;
        state.FBusy = wasBusy;
    });
    return (state.*road)();
}

int TRoad::CountRedirect(TLoginState& state) {
    if (!state.FBusy) state.FRedirects = 0;  // a request outside any road is a login of its own
    return ++state.FRedirects;
}

void TRoad::Begin() {
    if (FState->FInnerRoads == 0) FState->FRedirects = 0;
    if (FStart != Start::AsItIs) FState->FCancelled = false;
    if (FStart == Start::UncancelledWithoutSite) FState->Account()->SetSiteValue(0);
}

void TRoad::End(bool succeeded) {
    const auto rule = std::ranges::find(kReleaseRules, FRelease, &TReleaseRule::Kind);
    if (rule == std::end(kReleaseRules) || (succeeded && !rule->AfterSuccessToo)) return;
    if (rule->ClearsCookie) FState->Account().Try(&IAccount::SetCookie, "");
    const auto connection = FState->Connection();
    if (connection && (!rule->OnlyWhenOpen || connection->IsConnected())) connection->Disconnect(0);
}
