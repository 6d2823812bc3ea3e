#include "host/libs/uLoader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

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

struct TSubstitutes {
    std::mutex Lock;
    std::map<String, std::optional<HMODULE>> Modules;  // by file name in lower case; null for a withheld library
};

std::optional<HMODULE> SubstituteOf(const String& fileName) {
    auto& substitutes = Session<TSubstitutes>();
    const std::lock_guard lock(substitutes.Lock);
    return substitutes.Modules[fileName.Lower()];
}

void SetSubstitute(const String& fileName, std::optional<HMODULE> module) {
    auto& substitutes = Session<TSubstitutes>();
    const std::lock_guard lock(substitutes.Lock);
    substitutes.Modules[fileName.Lower()] = module;
}

HMODULE WINAPI FindLibrary(const char* name) {
    const String fileName = name;
    if (const auto substitute = SubstituteOf(fileName)) return *substitute;
    if (SameText(fileName, kLoginLibrary)) return GetModuleHandleW(Wide(fileName));
    const bool served = std::ranges::any_of(kLibraries, [&](const char* known) { return SameText(fileName, known); });
    return served ? ModuleOfAddress(kLibraries) : nullptr;
}
HOST_EXPORT("LoadLibraryEx", FindLibrary);

}  // namespace

void Withhold(const String& fileName, bool withheld) {
    SetSubstitute(fileName, withheld ? std::optional(HMODULE{}) : std::nullopt);
}

void Substitute(const String& fileName, HMODULE module) { SetSubstitute(fileName, module); }

TStringArray ServedLibraries() {
    TStringArray names(std::begin(kLibraries), std::end(kLibraries));
    std::erase_if(names, [](const String& name) { return SubstituteOf(name).has_value(); });
    return names;
}

}  // namespace host
