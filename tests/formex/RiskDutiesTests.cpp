// The risk duties after an extended login: the notice that the risk test expires, and the confirmation of a result
// that the server assessed by itself.
#include "formex/uRiskAssessmentConfirm.h"
#include "formex/uRiskTestExpiry.h"
#include "runtime/base/uConvert.h"
#include "tests/formex/uDutyTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Half a minute into the minute, so that no rounding moves it.
TDateTime TodayAt(int hour, int minute) { return Today() + (hour * 3600 + minute * 60 + 30) / 86400.0; }

class RiskTestExpiry : public DutyTest {
protected:
    RiskTestExpiry() {
        // One item for each valid flag, with placeholders in the text that the notice fills in.
        // The hours stand as start|end, and the function number is what the first button opens.
        host::OverrideList("RiskConfig", R"(<List assessmentFuncNo="2123" noticeWindow="09:00|15:00">
            <Item validFlag="1" text="您的风险测评将于YYYY-MM-DD到期，等级LEVEL，还有NNN天。" buttons="重新测评||以后再说"/>
            <Item validFlag="18" text="风险测评即将到期" buttons=""/>
            <Item validFlag="0" text="风险测评有效" buttons=""/>
        </List>)");
        host::OverrideList("FundAccRiskTypes", R"(<Item code="3" value="稳健型"/>)");
        // From here on the account and the clock are set so that the notice is due. Each test then
        // changes only the condition that it is about.
        account->SetValidFlag("1");
        account->SetCorpRiskLevel("3");
        account->SetCorpEndDate(Today() + 12);
        // The hour comes from the broker's clock, so the tests give the same result at whatever
        // time of day they run.
        broker.Time = TodayAt(10, 0);
    }
};

TEST_F(RiskTestExpiry, ComesStrictlyWithinTheHoursAndOnlyForAValidTest) {
    // Both ends of 09:00|15:00 are shut out, and the time counts by the minute: 09:00:30 is past
    // the start and still shows nothing, while 09:01:30 does. The last row is well within the
    // hours and has an item of its own, but the flag 0 keeps it silent.
    const struct {
        int Hour, Minute;
        const char* ValidFlag;
        bool Shown;
    } cases[] = {
        {9, 0, "1", false}, {9, 1, "1", true}, {14, 59, "18", true}, {15, 0, "1", false}, {12, 0, "0", false},
    };
    for (const auto& [hour, minute, validFlag, shown] : cases) {
        SCOPED_TRACE(Format("%d:%d %s", hour, minute, validFlag).CStr());
        // Empties the record of boxes, so that each case counts its own only.
        transcript.Clear();
        broker.Time = TodayAt(hour, minute);
        account->SetValidFlag(validFlag);
        ShowRiskTestExpiry(account);
        EXPECT_EQ(user.Boxes().size(), shown ? 1u : 0u);
    }
}

TEST_F(RiskTestExpiry, FillsInTheNoticeAndOffersTheAssessment) {
    ShowRiskTestExpiry(account);
    const String endDate = FormatDateTime("yyyy-mm-dd", Today() + 12);
    // All four placeholders are replaced: the date, the level by its name from the list (3 becomes
    // 稳健型) and the days left, 12 as set up by the fixture.
    EXPECT_THAT(user.Boxes(), ElementsAre("您的风险测评将于" + endDate + "到期，等级稳健型，还有12天。"));
    EXPECT_EQ(Shown("MessageBox").at(0).Fields["buttons"], "重新测评||以后再说");
    EXPECT_EQ(Shown("MessageBox").at(0).Fields["owner"], "no");
    EXPECT_THAT(OpenedFunctions(), ElementsAre("2123"));
    // Taking up the offer does not silence the notice. Only the other answer does, as the next
    // test shows.
    EXPECT_EQ(host::Inspect(account)["RiskExpiryNoticeOff"], "");
}

TEST_F(RiskTestExpiry, ALaterAnswerSilencesItForTheAccount) {
    // IDNO stands for the second button. The first call shows the box and leaves the mark on the
    // account, and the second call finds the mark and stays silent, so one box remains in all.
    user.Answers("风险测评", IDNO);
    ShowRiskTestExpiry(account);
    ShowRiskTestExpiry(account);
    EXPECT_EQ(user.Boxes().size(), 1u);
    EXPECT_THAT(OpenedFunctions(), IsEmpty());
    EXPECT_EQ(host::Inspect(account)["RiskExpiryNoticeOff"], "1");
}

TEST_F(RiskTestExpiry, NeedsTheHoursOfTheNotice) {
    // The flag and the clock still fit here. The missing hours alone must be enough to keep the
    // notice away.
    host::OverrideList("RiskConfig", R"(<List assessmentFuncNo="2123"><Item validFlag="1" text="到期"/></List>)");
    ShowRiskTestExpiry(account);
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

class RiskAssessmentConfirm : public DutyTest {
protected:
    RiskAssessmentConfirm() {
        Set("RiskConfirmPage", "https://risk.broker.example/confirm");
        // The server reports the level as 4, but the query of the rights has to carry the value
        // from this list, C4.
        host::OverrideList("RiskLevelToValue", R"(<Item code="4" value="C4"/>)");
    }

    using TRights = std::vector<std::pair<const char*, const char*>>;

    // The status 1 marks a result that the server assessed by itself, the only kind that leads to
    // a page.
    void AnswerAssessment() {
        broker.Answers(reqRiskAssessmentQuery)
            .Record({{"autoeligtest_status", "1"},
                     {"corp_risk_level", "4"},
                     {"risk_level_old", "稳健型"},
                     {"risk_level", "积极型"}});
    }

    void AnswerRights(const TRights& rights) {
        // The reply is set up even when there are no rights, so an empty list means an answer
        // without rows and not a failed query. The two end differently: the first still gives a
        // page.
        host::TReply& reply = broker.Answers(reqClientRiskInfo);
        for (const auto& [flag, name] : rights) reply.Record({{"meet_flag", flag}, {"holder_rights_name", name}});
    }

    // The address of the first confirmation window, or an empty string if none came, so that a
    // test fails on the comparison and not on a missing element.
    String ShownPage() const {
        const auto shown = Shown("DLLShowFXInfo");
        return shown.empty() ? String() : shown.front().Subject;
    }
};

TEST_F(RiskAssessmentConfirm, ShowsWhichRightsTheNewLevelFitsAndOpensTheAssessment) {
    AnswerAssessment();
    // 0 goes to the rights that do not fit and 1 to those that do, each in the order of the
    // answer. The flag 2 belongs to neither list and its right is left out. With both lists filled
    // the match type is 3.
    AnswerRights({{"0", "创业板"}, {"1", "主板"}, {"0", "科创板"}, {"1", "北交所"}, {"2", "其他"}});
    // Only what would end the value early is encoded.
    account->SetClientName("张&三#1=%");
    ConfirmRiskAssessment(account);

    EXPECT_EQ(broker.Last(reqRiskAssessmentQuery)["paper_type"], "1");
    EXPECT_EQ(broker.Last(reqClientRiskInfo)["client_id"], "80001234");
    EXPECT_EQ(broker.Last(reqClientRiskInfo)["corp_risk_level"], "C4");
    EXPECT_EQ(ShownPage(),
              "https://risk.broker.example/confirm?Type=1&UserName=张%26三%231=%&RiskLevelOld=稳健型"
              "&RiskLevel=积极型&NotFitNewLevel=创业板、科创板&FitNewLevel=主板、北交所&MatchType=3");
    const host::TEvent window = Shown("DLLShowFXInfo").at(0);
    EXPECT_EQ(window.Fields["caption"], "风险测评结果确认书");
    EXPECT_EQ(window.Fields["kind"], "0");
    EXPECT_EQ(window.Fields["checkText"], "确认");
    EXPECT_THAT(OpenedFunctions(), ElementsAre("2123"));
    // The mark is set only by a confirmation. The next test declines and finds it empty.
    EXPECT_EQ(host::Inspect(account)["RiskConfirmed"], "1");
}

TEST_F(RiskAssessmentConfirm, ADeclinedConfirmationOpensNothing) {
    AnswerAssessment();
    user.Declines("风险测评结果确认书");
    ConfirmRiskAssessment(account);
    EXPECT_EQ(Shown("DLLShowFXInfo").size(), 1u);
    EXPECT_THAT(OpenedFunctions(), IsEmpty());
    EXPECT_EQ(host::Inspect(account)["RiskConfirmed"], "");
}

TEST_F(RiskAssessmentConfirm, NeedsThePageOfTheCell) {
    Set("RiskConfirmPage", "");
    AnswerAssessment();
    ConfirmRiskAssessment(account);
    // The address is checked before anything is asked, so without it not even the assessment is
    // queried.
    EXPECT_THAT(broker.Numbers(), IsEmpty());
}

struct TMatchCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Rights;
    // The end of the page address, from the rights on. The part before it does not depend on them
    // and is checked in full by a test above.
    const char* Tail;
};

// The type is 2 if no right fits and 1 if none is left out, which includes an answer without any
// rights.
const TMatchCase kMatchCases[] = {
    {"AllFit", {{"1", "主板"}}, "&NotFitNewLevel=&FitNewLevel=主板&MatchType=1"},
    {"NoRights", {}, "&NotFitNewLevel=&FitNewLevel=&MatchType=1"},
    {"NoneFits", {{"0", "创业板"}}, "&NotFitNewLevel=创业板&FitNewLevel=&MatchType=2"},
};

class RiskMatchType : public RiskAssessmentConfirm, public testing::WithParamInterface<TMatchCase> {};

TEST_P(RiskMatchType, SaysWhatFits) {
    AnswerAssessment();
    AnswerRights(GetParam().Rights);
    ConfirmRiskAssessment(account);
    EXPECT_TRUE(ShownPage().EndsWith(GetParam().Tail)) << ShownPage();
}

INSTANTIATE_TEST_SUITE_P(, RiskMatchType, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// No page without an automatic result, and an answer on the rights; a failed query of the result is told.
struct TNoPageCase {
    const char* Name;
    // A function, because the cases script the broker in different ways: failing, refusing, or
    // answering with or without records.
    std::function<void(host::TBroker&)> Answer;
    // The text of the one box expected, or null if the investor is told nothing.
    const char* Warning;
};

// A failure of the first query is shown with the text it came with. A failure of the second, on
// the rights, is silent, and so is a result that is absent or not automatic.
const TNoPageCase kNoPageCases[] = {
    {"AssessmentFails", [](host::TBroker& b) { b.Answers(reqRiskAssessmentQuery).Fails(-1, "连接中断"); }, "连接中断"},
    {"AssessmentRefused", [](host::TBroker& b) { b.Answers(reqRiskAssessmentQuery).Refuses("无测评记录"); },
     "无测评记录"},
    {"NotAutomatic",
     [](host::TBroker& b) {
         b.Answers(reqRiskAssessmentQuery).Record({{"autoeligtest_status", "0"}});
     },
     nullptr},
    {"NoResult", [](host::TBroker& b) { b.Answers(reqRiskAssessmentQuery).WithoutRecords(); }, nullptr},
    // A page on no answer would tell the investor that every right fits.
    {"RightsRefused",
     [](host::TBroker& b) {
         b.Answers(reqRiskAssessmentQuery).Record({{"autoeligtest_status", "1"}});
         b.Answers(reqClientRiskInfo).Refuses("查询失败");
     },
     nullptr},
    {"RightsFail",
     [](host::TBroker& b) {
         b.Answers(reqRiskAssessmentQuery).Record({{"autoeligtest_status", "1"}});
         b.Answers(reqClientRiskInfo).Fails(-1, "超时");
     },
     nullptr},
};

class RiskNoPage : public RiskAssessmentConfirm, public testing::WithParamInterface<TNoPageCase> {};

TEST_P(RiskNoPage, OpensNothing) {
    GetParam().Answer(broker);
    ConfirmRiskAssessment(account);
    EXPECT_THAT(Shown("DLLShowFXInfo"), IsEmpty());
    // The whole list of boxes is compared, so a second message or an unexpected one fails the test
    // as well.
    EXPECT_EQ(user.Boxes(), GetParam().Warning ? TStringArray{GetParam().Warning} : TStringArray{});
    EXPECT_THAT(OpenedFunctions(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RiskNoPage, testing::ValuesIn(kNoPageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
