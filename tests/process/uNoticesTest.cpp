// What the answer of a login has the user told: notices, the previous login, restrictions and settlements.

#include "host/libs/uContainer.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/process/uProcessTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Notices = ProcessTest;

TEST_F(Notices, AppearOnceADayAndOnlyCountWhenShown) {
    broker.Answers(reqTradeLogin, {{"globalnotices_title", "公告"}}).Long("globalnotices", "一\r\n二");
    host::Withhold(kSettingLibrary);
    ASSERT_TRUE(process->Login());
    host::Withhold(kSettingLibrary, false);
    ASSERT_TRUE(process->Login());
    ASSERT_TRUE(process->Login());

    const String page = host::ParamFolder() + "notices\\globalnotices.htm";
    EXPECT_THAT(user.Boxes(), ElementsAre(page));
    EXPECT_EQ(ReadFileBytes(page), "一<br>二");
}

TEST_F(Notices, BranchNumberCannotLeaveTheNoticesFolder) {
    broker.Answers(reqTradeLogin).Long("branchnotice", "text").Record({{"branch_no", "..\\x"}});
    ASSERT_TRUE(process->Login());
    EXPECT_FALSE(FileExists(host::ParamFolder() + "xnotices.htm"));
    EXPECT_THAT(user.Boxes(), IsEmpty());

    broker.Answers(reqTradeLogin).Long("branchnotice", "text").Record({{"branch_no", "12"}});
    ASSERT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre(host::ParamFolder() + "notices\\12notices.htm"));
}

TEST_F(Notices, ClearingHintAndRiskFileShowEvenInTheBackground) {
    const String riskFile = host::ParamFolder() + "risk.htm";
    WriteFileBytes(riskFile, "风险");
    Set("RiskInfoFile", "risk");
    Set("HintSysStatus", "1,2,3");
    Set("HintInfoSysStatus", "清算中|请稍候");
    broker.Answers(reqTradeLogin).Record({{"sys_status", "2"}, {"warning_info", "kept silent"}});
    broker.Answers(reqTradeLogin).Record({{"sys_status", "12"}});
    ASSERT_TRUE(process->LoginInBackground());
    ASSERT_TRUE(process->LoginInBackground());
    EXPECT_THAT(user.Boxes(), ElementsAre("清算中\r\n请稍候", riskFile));
    EXPECT_FALSE(FileExists(riskFile));
}

using LastLogin = ProcessTest;

TEST_F(LastLogin, IsBuiltFromTheRecord) {
    Set("ShowLastInfoType", "1");
    Set("LoginInfoType", "1");
    host::OverrideList("EntrustWayName", R"(<Item code="7" value="网上委托"/>)");
    broker.Answers(reqTradeLogin)
        .Record({{"login_date", "20240301"},
                 {"login_time", "093005"},
                 {"last_op_station", "IIP=10.0.0.1;MAC=A1B2;"},
                 {"last_op_entrust_way", "7"},
                 {"user_reserve_mesg", " 暗号 "},
                 {"alert_info", "一~~二"}});
    ASSERT_TRUE(process->Login());

    const TLastLoginInfo& info = host::Inspect(account).LastLoginInfo;
    EXPECT_EQ(Join({info.LoginTime, info.Station, info.MacAddr, info.ReserveMsg}, "|"),
              "2024-03-01 09:30:05|10.0.0.1|A1B2|暗号");
    EXPECT_THAT(user.Boxes(),
                ElementsAre("您上一次登录信息\r\n时间：2024-03-01 09:30:05\r\n方式：网上委托\r\n"
                            "来自：IIP=10.0.0.1;MAC=A1B2;\r\n\r\n预留信息：暗号",
                            "一\r\n二"));
}

TEST_F(LastLogin, ServersOwnTextNamesBothLoginsAndReservedInfoIsFetched) {
    Set("stockjobber", "RY");
    broker.Answers(reqReservedInfo, {{"prestoreinfo", ToUtf8("暗号")}});
    broker.Answers(reqTradeLogin, {{"lastlogininfo", "info"}}).Long("info", "20240301093005:167772161:网上|garbled:x");
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(account->GetLastLoginText(),
              "您上一次成功登录信息\r\n时间：2024-03-01 09:30:05\r\n方式：网上\r\n来自：10.0.0.1\r\n\r\n"
              "您上一次登录失败信息\r\n时间：1899-12-30 00:00:00\r\n方式：\r\n来自：0.0.0.0");
    EXPECT_THAT(user.Boxes(), ElementsAre("预留信息：暗号"));
}

TEST_F(LastLogin, ExpiredAssessmentIsOfferedUnlessTheIdentityCardComesFirst) {
    Set("SignInForCT", "1");
    Set("HintOfRisk2", "测评已过期");
    host::TFieldList record{{"prof_flag", "0"}, {"corp_risk_level", "3"}, {"corp_end_date", "20200101"}};
    broker.Answers(reqTradeLogin).Record(record);
    ASSERT_TRUE(process->Login());

    for (const auto& [name, value] :
         host::TFieldList{{"alert_info", "x"}, {"id_card_alert_info", "证件#13#10过期"}, {"id_card_url", "-k"}}) {
        record.Set(name, value);
    }
    broker.Answers(reqTradeLogin).Record(record);
    ASSERT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre("测评已过期", "证件\r\n过期"));
    EXPECT_THAT(transcript.Events("call", "OpenFunction"), SizeIs(1));
}

TEST_F(LastLogin, ExpiringAssessmentIsRemindedOfWithinTheHintDays) {
    Set("SignInForCT", "1");
    Set("HintOfRisk3", "测评将于YYYY-MM-DD到期");
    const struct {
        int DaysLeft;
        const char* HintDays;
        bool Reminded;
    } cases[] = {{29, "", true}, {30, "", false}, {30, "thirty", false}, {30, "31", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.DaysLeft) + " days, iHintDays " + c.HintDays);
        Set("iHintDays", c.HintDays);
        Prepare();
        transcript.Clear();
        const TDateTime end = Today() + c.DaysLeft;
        broker.Answers(reqTradeLogin)
            .Record({{"prof_flag", "0"}, {"corp_risk_level", "3"}, {"corp_end_date", FormatDateTime("YYYYMMDD", end)}});
        ASSERT_TRUE(process->Login());
        EXPECT_EQ(user.Boxes(),
                  c.Reminded ? TStringArray{"测评将于" + FormatDateTime("YYYY-MM-DD", end) + "到期"} : TStringArray{});
    }
}

TEST_F(LastLogin, CustomWindowTakesThePlaceOfTheModulesText) {
    Set("CustomLastInfo", "1");
    const host::TFieldList record{{"login_date", "20240301"}, {"login_time", "093005"}, {"alert_info", "一AA二"}};
    broker.Answers(reqTradeLogin).Record(record);
    ASSERT_TRUE(process->Login());
    Prepare();
    broker.Answers(reqTradeLogin).Record(record);
    ASSERT_TRUE(process->LoginInBackground());
    // Without the time of the last login there is nothing for the window to show.
    Prepare();
    broker.Answers(reqTradeLogin).Record({{"alert_info", "三"}});
    ASSERT_TRUE(process->Login());

    TStringArray dialogs;
    for (const host::TEvent& box : transcript.Events("box"))
        dialogs.push_back(box.Fields["dialog"] + ":" + box.Subject);
    EXPECT_THAT(dialogs,
                ElementsAre("MessageBox:一\n\r二", "ShowLastLoginInfo:", "ShowLastLoginInfo:", "MessageBox:三"));
    EXPECT_EQ(account->GetLastLoginText(), "");
}

TEST_F(LastLogin, NothingToTellOpensNoBox) {
    // A first login: the answer knows of no earlier one.
    Set("ShowLastInfoType", "1");
    ASSERT_TRUE(process->Login());
    // The host's window still shows the previous login, but there is no alert.
    Set("CustomLastInfo", "1");
    Prepare();
    broker.Answers(reqTradeLogin).Record({{"login_date", "20240301"}, {"login_time", "093005"}});
    ASSERT_TRUE(process->Login());

    TStringArray dialogs;
    for (const host::TEvent& box : transcript.Events("box"))
        dialogs.push_back(box.Fields["dialog"] + ":" + box.Subject);
    EXPECT_THAT(dialogs, ElementsAre("ShowLastLoginInfo:"));
}

TEST_F(LastLogin, RiskAlertOffersTheAssessmentToOrdinaryInvestors) {
    Set("HintTypeOfHA", "1");
    const struct {
        const char* ProfFlag;
        const char* RiskAlert;
        const char* NoticeMode;
        const char* SysStatus;
        TStringArray Buttons;  // of the boxes shown, "" for a box's own
        const char* TestFlag;
        size_t Opened;
    } cases[] = {
        {"0", "x", "0", "2", {"重新测评||取消"}, "1", 1},
        {"0", "x", "1", "1", {"现在就去"}, "0", 1},
        {"1", "x", "0", "2", {}, "", 0},
        {"0", " ", "0", "2", {""}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.ProfFlag) + "/" + c.RiskAlert + "/" + c.NoticeMode);
        Prepare();
        transcript.Clear();
        host::Inspect(account).Set("RiskNoticeMode", c.NoticeMode);
        broker.Answers(reqTradeLogin)
            .Record({{"alert_info", "请重新测评"},
                     {"risk_alert_info", c.RiskAlert},
                     {"prof_flag", c.ProfFlag},
                     {"sys_status", c.SysStatus}});
        ASSERT_TRUE(process->Login());

        TStringArray buttons;
        for (const host::TEvent& box : transcript.Events("box")) buttons.push_back(box.Fields["buttons"]);
        EXPECT_EQ(buttons, c.Buttons);
        EXPECT_EQ(host::Inspect(account)["RiskTestFlag"], c.TestFlag);
        EXPECT_THAT(transcript.Events("call", "OpenFunction"), SizeIs(c.Opened));
        EXPECT_EQ(host::Inspect(account)["RiskAlertText"], c.NoticeMode == String("1") ? "请重新测评" : "");
    }
}

using Restrictions = ProcessTest;

TEST_F(Restrictions, ReachContainerUserAndAccount) {
    Set("CPQLimitHintFile", "cpq.htm");
    const String info = "一<ETX>二<ETX>三<ETX>" + String(2000, 'x');
    broker.Answers(reqTradeLogin).Record({{"safety_restricted_action", "121"}, {"safety_restricted_info", info}});
    ASSERT_TRUE(process->Login());

    EXPECT_THAT(
        host::Container().Notifications(ncSafetyRestrict),
        ElementsAre("1210" + String(4, '\0') + kAccountNo + String(12, '\0') + info.Left(1024) + String(256, '\0')));
    EXPECT_THAT(user.Boxes(), ElementsAre("一", "二", "三"));
    EXPECT_THAT(transcript.Events("call", "OpenFunction"), SizeIs(1));
    EXPECT_EQ(host::Inspect(account)["SafetyRestricted"], "1");
    EXPECT_EQ(host::Inspect(account)["LimitHintFile"], "cpq.htm");
}

using Settlement = ProcessTest;

TEST_F(Settlement, OptionAccountConfirmsItOrFails) {
    account->GetParam()->SetCellId(4);
    Set("NewQQ", "1");
    host::Inspect(account).Set("SettlementText", "结算单");
    host::Inspect(account).Set("ProfitLossText", "盈损单");
    broker.Answers(reqTradeLogin).Record({{"tabconfirm_flag", "1"}});
    broker.Answers(reqClientNoticeQuery).Record({{"notice_content", "甲"}}).Record({{"notice_content", "乙"}});
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(broker.Last(reqSettlementConfirm));
    EXPECT_THAT(user.Boxes(), ElementsAre("结算单", "甲\r\n乙\r\n", "盈损单"));

    // Also after a password change, which has succeeded.
    broker.Lacks(reqSettlementConfirm);
    broker.Answers(reqTradeLogin).Record({{"tabconfirm_flag", "1"}, {"initPasswd_flag", "1"}});
    user.Types("修改交易密码", "Fresh.456");
    EXPECT_FALSE(process->Login());
}

TEST_F(Settlement, OnlyAnAcceptedClientNoticeQueryHasNotices) {
    account->GetParam()->SetCellId(4);
    Set("NewQQ", "1");
    broker.Answers(reqClientNoticeQuery).Refuses("无此功能");
    broker.Answers(reqClientNoticeQuery).Fails(-2, "超时");
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(process->Login());
    EXPECT_THAT(broker.All(reqClientNoticeQuery), SizeIs(2));
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(Settlement, FuturesAccountSurvivesAnImpossibleDate) {
    account->GetParam()->SetCellId(3);
    broker.Answers(reqFuturesLogin)
        .Record({{"tabconfirm_flag", "1"}, {"last_date", "20240230"}, {"last_op_ip", " 10.0.0.2"}});
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(host::Inspect(account)["SecondPart.ConfirmFlag"], "1");
    EXPECT_EQ(host::Inspect(account).LastLoginInfo.Station, "10.0.0.2");
}

}  // namespace
