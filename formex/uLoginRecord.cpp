#include "formex/uLoginRecord.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kRecordFileExtension[] = ".wb";
constexpr char kRecordKeyFolder[] = "SOFTWARE\\";
constexpr char kSiteDigestValue[] = "IP";

}  // namespace

void WriteLoginRecord(const Intf<IAccount>& account) {
    if (!account) return;
    const String file = ChangeFileExt(SystemConst().AppExeName(), kRecordFileExtension);
    if (!FileExists(file)) return;
    const TStringArray lines = SplitLines(ReadFileBytes(file).value_or(String()));
    // A file that names no key would have the record written straight into the software folder of the machine.
    if (lines.empty() || lines.front().IsEmpty()) return;

    const String name = OptionsOf(account).Text("OrganizationId");
    const String day = DateToYMD(ServerNow());
    TRegistryKey key(HKEY_LOCAL_MACHINE, kRecordKeyFolder + lines.front(), TRegistryKey::Access::Create);
    if (!key.IsOpen() || SameText(key.ReadString(name), day)) return;
    key.WriteString(name, day);
    const String site = account->GetCurrentSite().Try(&IServerItem::GetSiteName);
    key.WriteString(kSiteDigestValue, SecurityEntry().LoadMD5().Try(&IHash::HashString, site));
}
