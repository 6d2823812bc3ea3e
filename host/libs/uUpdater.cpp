#include "host/libs/uUpdater.h"

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uFiles.h"

namespace host {
namespace {

class TUpdateInfoList : public TInterfacedObject<IUpdateInfoList> {
public:
    String GetCRC() override { return Updater().CRC; }
    void SetCRC(const String& value) override { Updater().CRC = value; }
    String GetContent() override { return Updater().Content; }
    void SetContent(const String& value) override { Updater().Content = value; }
    String GetFileName() override { return Updater().FileName; }
    String GetLocalFileName() override { return Updater().LocalFileName; }
    String GetVersionMark() override { return Updater().VersionMark; }
    String GetClientMark() override { return Updater().ClientMark; }

    void SaveToFile(const String& fileName) override {
        RecordCall("SaveUpdateInfo", {{"file", fileName}});
        WriteFileBytes(fileName, Updater().Content);
    }
};

uint8_t WINAPI DoUpdaterEx(bool force) {
    RecordCall("DoUpdaterEx", {{"force", BoolFlagText[force]}});
    return Updater().UpdateResult;
}

uint8_t WINAPI IsSysNeedUpdate(const String& upgradeText) {
    RecordCall("IsSysNeedUpdate", {{"text", upgradeText}});
    return Updater().NeedUpdate.value_or(StrToIntDef(upgradeText, 0));
}

void WINAPI SetTcpIntf(const Intf<IAsyncTCPClient>& connection) {
    RecordCall("SetTcpIntf", {{"connection", connection ? "yes" : "no"}});
}

void WINAPI UpdateInfoList(Intf<IUpdateInfoList>& list) { list = MakeIntf<TUpdateInfoList>(); }

void WINAPI UpdateVer(String& version) { version = Updater().Version; }

}  // namespace

TUpdater& Updater() { return Session<TUpdater>(); }

HOST_EXPORT_API(DoUpdaterEx);
HOST_EXPORT_API(IsSysNeedUpdate);
HOST_EXPORT_API(SetTcpIntf);
HOST_EXPORT_API(UpdateInfoList);
HOST_EXPORT_API(UpdateVer);

}  // namespace host
