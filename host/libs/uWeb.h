// The web as the network library's HTTP client finds it: preset pages, and no real connection.
#pragma once

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/base/uString.h"

namespace host {

// A request is the call "HttpRequest" (address, params, post), a download the call "HttpDownload" (address, file).
class TWeb {
public:
    // The body of every address that holds the part; the latest match wins. Any other address cannot be reached.
    void Serves(const String& addressPart, const String& body);
    std::optional<String> Fetch(const String& address) const;

private:
    mutable std::mutex FLock;
    std::vector<std::pair<String, String>> FPages;
};

TWeb& Web();

}  // namespace host
