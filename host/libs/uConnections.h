// The simulated network: connections and the speed test. No socket is ever opened.
#pragma once

#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "frame/intf/uNetworkIntf.h"
#include "host/libs/uTranscript.h"

namespace host {

inline constexpr int kRefusedErrorCode = 10061;
inline constexpr char kRefusedErrorText[] = "服务器拒绝了连接";

// The time that an answer takes. Window messages keep flowing during the delay, so that a cancel can arrive.
struct TWait {
    std::function<void()> Hook;  // runs first, on the waiting thread
    int DelayMs = 0;

    void Run(const std::function<bool()>& stillWanted) const;
};

// How the sites behave: as the Network element of Broker.xml says, and then as a test says. Each attempt is a "connect"
// event named for its site, each speed test a "SpeedTest" call and each closing a "Disconnect" call.
class TNetwork {
public:
    static constexpr int kAlways = INT_MAX;

    TNetwork();

    void Refuse(const String& siteName, int times = kAlways);  // "*" stands for every site
    bool Admits(const String& siteName);                       // uses up one refusal
    int OpenCount() const { return *FOpenCount; }
    // Counts as one open connection while it is held.
    std::shared_ptr<void> OpenLine();

    TWait Connecting;
    TWait SpeedTesting;
    int SpeedTestFailures = 0;  // so many of the next tests fail
    String FastestSite;         // else the first site that admits a connection
    // What a site tells: site_value, client_ip, ip_port, and as update data upgrade_text, upgrade_flag, updatestr_crc,
    // updatestr_content and edurl.
    TFieldList SiteFacts;

private:
    std::mutex FLock;
    std::map<String, int> FRefusals;
    std::shared_ptr<std::atomic<int>> FOpenCount = std::make_shared<std::atomic<int>>(0);
};

TNetwork& Network();

Intf<IAsyncTCPClient> NewConnection();
// One that is open already, and leaves no event.
Intf<IAsyncTCPClient> NewOpenConnection();

}  // namespace host
