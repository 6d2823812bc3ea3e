#include "process/uLastLogin.h"

#include "frame/core/uGlobalFunc.h"
#include "frame/entries/uSettingsEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uSystemFunc.h"
#include "process/uLoginAlerts.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kReservePrefix[] = "预留信息：";
constexpr int kLoginModeWithoutNotices = 2;

// A record text describes the last successful login and, after a "|", the last failed one. Each is its time, its
// station and its entrust way, separated by ":". The server writes the station as a number.
enum class TRecordSource { Server, Module };

// The texts that either join the last-login text or get boxes of their own.
struct TLoginInfoTexts {
    String Reserve;
    String Warning;
    String Alert;
};

String ValueOrField(const TTradeLoginReply& reply, const char* name) {
    return StrOrDefault(reply.Value(name), reply.Record[name].Trimmed());
}

// "last_" and the name in the record, else the name in the record, else the name among the values.
String LastMoment(const TTradeLoginReply& reply, const String& name) {
    return StrOrDefault(reply.Record["last_" + name].Trimmed(),
                        StrOrDefault(reply.Record[name].Trimmed(), reply.Value(name)));
}

String ExtractBetween(const String& text, const char* startTag, const char* endTag) {
    return text.Contains(startTag) ? text.After(startTag).Before(endTag) : text;
}

String ReadableMoment(const String& dateAndTime) {
    TDateTime moment = 0;
    try {
        moment = SysAPIsEntry().GetDateTime(dateAndTime, 0);
    } catch (...) {
        // An unreadable moment shows as the date 0.
    }
    return FormatDateTime("YYYY-MM-DD HH:NN:SS", moment);
}

void AppendParagraph(String& text, const String& paragraph) {
    if (!text.IsEmpty() && !paragraph.IsEmpty()) text += "\r\n\r\n";
    text += paragraph;
}

// A part that has joined the text is emptied, so that it gets no box of its own.
void AppendLoginInfo(String& part, const char* prefix, String& text) {
    if (!part.IsBlank()) AppendParagraph(text, prefix + part.Trimmed());
    part = {};
}

String DescribeLogin(const char* pattern, const String& login, TRecordSource source) {
    const String moment = GetSepField(':', login, 1).Trimmed();
    if (moment.IsEmpty() || moment == "0" || moment == "00") return {};
    String station = GetSepField(':', login, 2);
    if (source == TRecordSource::Server) station = SysAPIsEntry().GetIPFromInt(StrToInt64Def(station, 0), 1);
    return Format(pattern, ReadableMoment(moment), GetSepField(':', login, 3), station);
}

void StoreLastLoginText(TLoginState& state, const String& recordText, TRecordSource source, TLoginInfoTexts& texts) {
    const String success = GetSepField('|', recordText, 1);
    String text;
    if (source == TRecordSource::Server) {
        text = DescribeLogin("您上一次成功登录信息\r\n时间：%s\r\n方式：%s\r\n来自：%s", success, source);
        const String failure = GetSepField('|', recordText, 2);
        AppendParagraph(text,
                        DescribeLogin("您上一次登录失败信息\r\n时间：%s\r\n方式：%s\r\n来自：%s", failure, source));
    } else {
        text = DescribeLogin("您上一次登录信息\r\n时间：%s\r\n方式：%s\r\n来自：%s", success, source);
    }

    const String infoType = state.Options().Text("LoginInfoType");
    if (infoType == "1" || infoType == "3") AppendLoginInfo(texts.Reserve, kReservePrefix, text);
    if (infoType == "3") AppendLoginInfo(texts.Alert, "", text);
    if (infoType == "1" || infoType == "2" || infoType == "3") AppendLoginInfo(texts.Warning, "", text);
    state.Account()->SetLastLoginText(text);
}

void ShowLastLoginNotices(TLoginState& state, const TTradeLoginReply& reply, const String& recordText,
                          TRecordSource source, TLoginInfoTexts texts) {
    if (state.Account()->GetLoginMode() == kLoginModeWithoutNotices) return;
    StoreLastLoginText(state, recordText, source, texts);
    if (reply.Silent) return;

    if (StrToShowLastInfoType(state.Options().Text("ShowLastInfoType")) == sliWindow) {
        // A first login has no previous one to tell of.
        if (const String lastLogin = state.Account()->GetLastLoginText(); !lastLogin.IsEmpty()) state.Inform(lastLogin);
    }
    if (!texts.Reserve.IsEmpty()) state.Inform(kReservePrefix + texts.Reserve);
    if (!texts.Warning.IsEmpty()) state.Inform(texts.Warning);
    ShowAlertAndReminders(state, reply.Record, texts.Alert.Replaced("~~", kLineBreak));
}

// The time, station and entrust way of the previous login, each followed by ":", as the module writes them into a
// record text of its own.
String OwnLoginFields(TLoginState& state, const TRecord& record, const String& time) {
    const auto field = [](const String& text) { return text.Replaced(":", "：").Trimmed(); };
    const String way = record["last_op_entrust_way"].Trimmed();
    const String wayName = StrOrDefault(state.Options().ListValue("EntrustWayName", way), way);
    return record["login_date"].Trimmed() + field(time) + ":" + field(record["last_op_station"]) + ":" + wayName + ":";
}

String GetReservedInfo(TLoginState& state, const TRecord& record) {
    TRequest<ICertRequest> request(reqReservedInfo);
    request.For(state.Account())
        .Values({{"Account", record[&IStockItem::GetUserParam1]},
                 {"cookie", state.Account()->GetTokenCookie()},
                 {"reserve_action", "0"}});
    if (!request.Run().Executed()) return {};
    if (StrToIntDef(request->GetValue("errorno"), 0) < 0) return request->GetValue("errormessage");
    return FromUtf8(request->GetValue("prestoreinfo"));
}

TLastLoginInfo ReadLastLoginInfo(TLoginState& state, const TTradeLoginReply& reply) {
    const String date = LastMoment(reply, "login_date");
    const String time = LastMoment(reply, "login_time");
    TLastLoginInfo info{
        .LoginTime = date.Length() == 8 || time.Length() == 6 ? ReadableMoment(date + time) : String(),
        .Station = ValueOrField(reply, "last_op_station"),
        .MacAddr = ValueOrField(reply, "last_mac_addr"),
        .ReserveMsg =
            StrOrDefault(reply.Value("user_reserve_mesg").Trimmed(), reply.Record["user_reserve_mesg"].Trimmed()),
        .Region = ValueOrField(reply, "last_login_region"),
        .EntrustWay = reply.Record["last_op_entrust_way"].Trimmed(),
        .Account = state.Account()->GetFundAccount(),
    };
    if (info.MacAddr.IsEmpty() && info.Station.Contains("MAC="))
        info.MacAddr = ExtractBetween(info.Station, "MAC=", ";");
    if (!state.Options().IsOn("IIPInfoAll")) info.Station = ExtractBetween(info.Station, "IIP=", ";");
    if (info.ReserveMsg.IsEmpty() && state.Options().Text("stockjobber") == "RY") {
        info.ReserveMsg = GetReservedInfo(state, reply.Record);
    }
    return info;
}

void ReportLastTradeLogin(TLoginState& state, const TTradeLoginReply& reply) {
    const TLastLoginInfo info = ReadLastLoginInfo(state, reply);
    state.Account()->SetReserveMessage(info.ReserveMsg);
    state.Account()->SetLastLoginInfo(info);
    state.Account()->SetWarnInfo(reply.Record["warn_info"]);

    TLoginInfoTexts texts{info.ReserveMsg, ValueOrField(reply, "warning_info"), ValueOrField(reply, "alert_info")};
    if (state.Options().IsOn("CustomLastInfo")) {
        if (!reply.Silent && !texts.Alert.IsEmpty()) state.Inform(texts.Alert.Replaced("AA", "\n\r"));
        if (!info.LoginTime.IsEmpty()) SettingEntry().ShowLastLoginInfo(state.Account(), 1);
    } else if (const String infoName = reply.Value("lastlogininfo"); !infoName.IsEmpty()) {
        ShowLastLoginNotices(state, reply, reply.LongValue(infoName), TRecordSource::Server, texts);
    } else {
        if (state.Options().IsOn("RiskAlertInfo"))
            texts.Alert = texts.Alert.Replaced(reply.Record["risk_alert_info"], "");
        const String recordText =
            OwnLoginFields(state, reply.Record, LastMoment(reply, "login_time")) + info.ReserveMsg + ":|";
        ShowLastLoginNotices(state, reply, recordText, TRecordSource::Module, texts);
    }
}

void ReportLastFuturesLogin(IAccount& account, const TRecord& record) {
    account.SetLastLoginInfo({
        .LoginTime = record["login_date"].Trimmed() + " " + record["login_time"].Trimmed(),
        .Station = record["last_op_ip"].Trimmed(),
        .MacAddr = record["last_mac_addr"].Trimmed(),
        .ReserveMsg = record["user_reserve_mesg"].Trimmed(),
        .Region = record["last_login_region"].Trimmed(),
    });
}

}  // namespace

void ReportLastLogin(TLoginState& state, const TTradeLoginReply& reply) {
    if (reply.ItemId == reqTradeLogin) ReportLastTradeLogin(state, reply);
    if (reply.ItemId == reqFuturesLogin) ReportLastFuturesLogin(*state.Account(), reply.Record);
}

void BuildLastLoginText(TLoginState& state, const TTradeLoginReply& reply) {
    TLoginInfoTexts texts{.Alert = ValueOrField(reply, "alert_info")};
    const String time = StrOrDefault(reply.Record["last_login_time"], reply.Record["login_time"]);
    StoreLastLoginText(state, OwnLoginFields(state, reply.Record, time) + "|", TRecordSource::Module, texts);
}
