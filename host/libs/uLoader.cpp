#include "host/libs/uLoader.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "frame/intf/uLibraryNames.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr const char* kLibraries[] = {
    kBizContnrLibrary, kCoreObjectLibrary, kParamLibrary,      kSecurityLibrary,  kPassWordLibrary, kSysAPIsLibrary,
    kSettingLibrary,   kResLibrary,        kSkinLibrary,       kDebugLibrary,     kNetworkLibrary,  kUpdaterLibrary,
    kSiteMngLibrary,   kCertMngLibrary,    kCertAccessLibrary, kAutoTradeLibrary, kTestLibrary,     kUsageTrackLibrary};

struct TWithheldLibraries {
    std::mutex Lock;
    std::set<String> Names;  // in lower case
};

bool IsWithheld(const String& fileName) {
    auto& libraries = Session<TWithheldLibraries>();
    const std::lock_guard lock(libraries.Lock);
    return libraries.Names.contains(fileName.Lower());
}

HMODULE WINAPI FindLibrary(const char* name) {
    const String fileName = name;
    if (IsWithheld(fileName)) return nullptr;
    if (SameText(fileName, kLoginLibrary)) return GetModuleHandleW(Wide(fileName));
    const bool served = std::ranges::any_of(kLibraries, [&](const char* known) { return SameText(fileName, known); });
    return served ? ModuleOfAddress(kLibraries) : nullptr;
}
HOST_EXPORT("LoadLibraryEx", FindLibrary);

}  // namespace

void Withhold(const String& fileName, bool withheld) {
    auto& libraries = Session<TWithheldLibraries>();
    const std::lock_guard lock(libraries.Lock);
    if (withheld) {
        libraries.Names.insert(fileName.Lower());
    } else {
        libraries.Names.erase(fileName.Lower());
    }
}

TStringArray ServedLibraries() {
    TStringArray names(std::begin(kLibraries), std::end(kLibraries));
    std::erase_if(names, IsWithheld);
    return names;
}

}  // namespace host
