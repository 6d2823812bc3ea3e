#include "process/uVersionCheck.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uNetworkEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uUpdaterEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uApplication.h"

namespace {

constexpr int kSiteValueSelector = 5;

// The list is downloaded beside the local one; an update is due when the two differ.
void CompareUpdateLists(TLoginState& state) try {
    const Intf<IHttpClient> http = NetworkEntry().HttpInft(state.Connection());
    const Intf<IUpdateInfoList> list = UpdaterEntry().UpdateInfoList();
    const Intf<IHash> md5 = SecurityEntry().LoadMD5();
    if (!http || !list || !md5) return;

    const String localFile = SystemConst().ParamPath() + list->GetLocalFileName();
    const String newFile = localFile + "Temp";
    if (!http->DownloadFile(list->GetContent() + list->GetFileName(), newFile)) return;
    const auto digest = [&](const String& file) { return FileExists(file) ? md5->HashFile(file) : String(); };
    if (!SameText(digest(newFile), digest(localFile))) state.Account()->SetNeedUpdate(true);
} catch (...) {
    // The next login compares them again.
}

TRequest<IVersionRequest> NewVersionRequest(TLoginState& state) {
    TRequest<IVersionRequest> request(reqVersionInfo);
    if (request) {
        request->SetFlag(0);
        request->SetConnection(state.Connection());
        request->SetValue("vertype", state.Options().Text("VerType"));
    }
    return request;
}

// Answers the file that holds the server's account of the update, or nothing.
String FetchTipText(TLoginState& state) try {
    const String fileName = SystemConst().UpdateHistoryFile();
    DeleteFile(fileName);
    TRequest request = NewVersionRequest(state);
    if (request.Values({{"needtipmsg", "1"}}).Run().Executed()) {
        if (const String tip = request->GetLongValue("tipmessage"); !tip.IsEmpty()) SaveTextFile(fileName, tip);
    }
    return FileExists(fileName) ? fileName : String();
} catch (...) {
    return {};
}

void NotifyEdUrl(const String& addresses) {
    const auto notify = [](TNotifyCode code, const String& address) {
        if (!address.IsEmpty()) BizContnrIntf().Try(&IBizContnr::Notify, code, address);
    };
    notify(ncSecondEdUrl, addresses.After("|"));
    notify(ncFirstEdUrl, addresses.Before("|"));
}

void TakeSiteData(TLoginState& state, IVersionRequest& answer) {
    LoginValuesOf(state.Account()).SetUnlessEmpty("ip_port", answer.GetValue("port"));
    state.Connection().Try(&IAsyncTCPClient::SetJrid, answer.GetValue("jrid"));
    state.Account()->SetClientIP(answer.GetValue("clientip"));
    state.Account()->SetSiteValue(answer.GetSiteValue(kSiteValueSelector));
}

void TakeUpdateData(TUpdateData& data, IVersionRequest& answer) {
    data.Fetched = true;
    data.UpdateCrc = answer.GetValue("updatestr_crc");
    data.UpdateContent = answer.GetValue("updatestr_content");
    data.UpdateText = answer.GetUpgradeText();
    data.UpdateFlag = answer.GetUpgradeFlag();
}

void StoreUpdateInfo(const TUpdateData& data) {
    const Intf<IUpdateInfoList> list = UpdaterEntry().UpdateInfoList();
    if (!list || data.UpdateContent.IsEmpty() || SameText(data.UpdateContent, list->GetContent())) return;
    list->SetCRC(data.UpdateCrc);
    list->SetContent(data.UpdateContent);
    list->SaveToFile(SystemConst().ParamPath() + list->GetFileName());
}

// True when the login may go on.
bool Upgrade(TLoginState& state, bool force) {
    if (state.IsTokenLogin()) UpdaterEntry().SetTcpIntf(state.Connection());
    state.ShowProgress("正在下载升级程序...");
    const TUpgradeOutcome outcome = UpdaterEntry().DoUpdaterEx(force);
    if (outcome == uoRestartNeeded) Application().Terminate();
    return outcome != uoRestartNeeded && outcome != uoFailed && outcome != uoCancelled;
}

bool EvaluateUpgradeText(TLoginState& state) {
    const TUpdateNeed need = UpdaterEntry().IsSysNeedUpdate(state.UpdateData().UpdateText);
    if (need == unAskNow) {
        return state.Ask("系统需要升级，升级时会关闭当前程序，现在开始升级吗？")
            && Upgrade(state, !state.Options().IsOff("UpdateForceAuto"));
    }
    if (need != unMarkAccount && need != unAfterMarketClose) return true;

    const String tipFile = FetchTipText(state);
    const HWND owner = state.GetOwnerWindow();
    if (state.UpdateData().UpdateFlag == 0) {
        ShowMsg(mkInformation, "系统需要更新，请在闭市后重新启动程序升级！", owner, tipFile);
    } else if (need == unMarkAccount || ShowMsg(mkQuestion, LangText(txtUpdateQuestion), owner, tipFile) == IDYES) {
        state.Account()->SetNeedUpdate(true);
    }
    return true;
}

// False when the client stays on a version that the server wants replaced.
bool EvaluateUpdateFlag(TLoginState& state, const String& updateFlag) {
    if (updateFlag == "1") {
        if (!state.Ask(state.Options().Text("MD5UpdateInfo"))) return false;
        Upgrade(state, true);
    } else if (updateFlag == "2") {
        const String tipFile = FetchTipText(state);
        if (state.UpdateData().UpdateFlag == 0) {
            ShowMsg(mkInformation, "系统已完成更新，请重新启动程序升级！", state.GetOwnerWindow(), tipFile);
        }
        return false;
    }
    return true;
}

void ReportClientInfo(TLoginState& state, const String& opFlag) {
    const TNamedValues values = LoginValuesOf(state.Account());
    const String info = Join(
        {state.GetAccountContent(), values["disk_serial_id"], values["op_station"], values["macadd"], opFlag}, ",");
    TRequest<ITradeLoginRequest>(reqClientInfoReport).For(state.Account()).Fields({{"client_info", info}}).Run();
}

}  // namespace

bool CheckUpdate(TLoginState& state) {
    if (state.GetSilentMode()) return true;
    state.ShowProgress("正在校验系统版本...");

    // In this mode an update never holds up a login.
    const bool updateMode = state.Options().IsOn("UvtUpdateMode");
    if (updateMode) CompareUpdateLists(state);

    TUpdateData& data = state.UpdateData();
    if (data.Fetched) {
        NotifyEdUrl(data.EdUrl);
    } else if (TRequest request = NewVersionRequest(state); !request) {
        NotifyEdUrl(data.EdUrl);
        return updateMode;
    } else {
        request->SetValue("updatestr_crc", UpdaterEntry().UpdateInfoList().Try(&IUpdateInfoList::GetCRC));
        if (const TAnswer answer = request.Run(); !answer.Executed()) {
            if (!state.IsCancelled()) state.Warn(answer.ErrorText);
            return updateMode;
        }
        TakeSiteData(state, *request);
        if (state.Options().IsOff("IsUpdateCheck")) return true;
        TakeUpdateData(data, *request);
        NotifyEdUrl(request->GetValue("edurl"));
    }

    StoreUpdateInfo(data);
    return EvaluateUpgradeText(state) || updateMode;
}

bool CheckClientVersion(TLoginState& state, const String& opFlag, const String& updateFlag) {
    const Intf<IUpdateInfoList> list = UpdaterEntry().UpdateInfoList();
    const Intf<IBizContnr> container = BizContnrIntf();
    if (list && container && list->GetVersionMark() == container->GetUpdateMark()) return true;

    const bool upToDate = EvaluateUpdateFlag(state, updateFlag);
    const bool tolerated = opFlag.Trimmed() == "1";
    const bool forbidden = opFlag.Trimmed() == "2";
    if (tolerated) state.Inform(state.Options().Text("MD5HintInfo"));
    if (forbidden) state.Warn(state.Options().Text("MD5ErrorInfo"));
    if (upToDate || !forbidden) ReportClientInfo(state, opFlag);
    return tolerated;
}
