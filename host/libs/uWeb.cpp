#include "host/libs/uWeb.h"

#include <ranges>

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

class THttpClient : public TInterfacedObject<IHttpClient> {
public:
    void SetCommConfig(const Intf<ICommConfig>& config) override { FConfigured = static_cast<bool>(config); }
    void SetPostMode(bool post) override { FPost = post; }

    String Request(const String& address, const TStringArray& params) override {
        RecordCall("HttpRequest",
                   {{"address", address},
                    {"params", Join(params, "&")},
                    {"post", BoolFlagText[FPost]},
                    {"commConfig", FConfigured ? "yes" : "no"}});
        return Web().Fetch(address).value_or(String());
    }

    bool DownloadFile(const String& address, const String& fileName) override {
        RecordCall("HttpDownload", {{"address", address}, {"file", fileName}});
        const auto body = Web().Fetch(address);
        return body && WriteFileBytes(fileName, *body);
    }

private:
    bool FPost = false;
    bool FConfigured = false;
};

void WINAPI HttpInft(Intf<IHttpClient>& client, const Intf<IAsyncTCPClient>&) { client = MakeIntf<THttpClient>(); }

}  // namespace

void TWeb::Serves(const String& addressPart, const String& body) {
    const std::lock_guard lock(FLock);
    FPages.emplace_back(addressPart, body);
}

std::optional<String> TWeb::Fetch(const String& address) const {
    const std::lock_guard lock(FLock);
    for (const auto& [part, body] : FPages | std::views::reverse) {
        if (address.Contains(part)) return body;
    }
    return std::nullopt;
}

TWeb& Web() { return Session<TWeb>(); }

HOST_EXPORT_API(HttpInft);

}  // namespace host
