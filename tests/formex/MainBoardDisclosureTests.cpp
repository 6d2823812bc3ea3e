// The main-board risk disclosure after an extended login: to whom it is shown, and what is recorded or opened once the
// investor has read it.
#include "formex/uMainBoardDisclosure.h"
#include "host/libs/uLoader.h"
#include "tests/formex/uDutyTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kTitle[] = "主板投资风险揭示书";

class MainBoardDisclosure : public DutyTest {
protected:
    MainBoardDisclosure() {
        host::Inspect(account).Set("MainBoardCheck", "1");
        // The Shanghai account lacks the right; of the Shenzhen ones, one has it.
        broker.Answers(reqStockHolderQuery)
            .Record({{"exchange_type", "1"}, {"stock_account", "A001"}, {"holder_rights", "0"}})
            .Record({{"exchange_type", "2"}, {"stock_account", "0001"}, {"holder_rights", "j=1"}})
            .Record({{"exchange_type", "1"}, {"stock_account", "A002"}, {"holder_rights", "k=1"}})
            .Record({{"exchange_type", "9"}, {"stock_account", "X001"}, {"holder_rights", ""}});
    }

    // Each agreement that was recorded, as type:subtype:remark.
    TStringArray Recorded() const {
        TStringArray records;
        for (const auto& record : broker.All(reqAgreementRecord))
            records.push_back(record["agree_type"] + ":" + record["agree_sub_type"] + ":" + record["remark"]);
        return records;
    }
    // Each holder right that was opened, as exchange:account.
    TStringArray Opened() const {
        TStringArray rights;
        for (const auto& right : broker.All(reqHolderRightsUpdate))
            rights.push_back(right["param1"] + ":" + right["param2"]);
        return rights;
    }
    // The agreements that the server knows as signed, in the order in which they are asked for.
    void AnswerSigned(std::initializer_list<bool> flags) {
        for (const bool isSigned : flags) {
            host::TReply& reply = broker.Answers(reqAgreementSignQuery);
            if (isSigned) reply.Record({{"agree_type", "@"}});
        }
    }
};

TEST_F(MainBoardDisclosure, OpensTheMissingRightsOnceRead) {
    Set("ZCZLogicType", "2");
    ShowMainBoardRiskDisclosure(account);

    EXPECT_THAT(Seen("call"), Contains("GetIndexedText"));  // the accounts were not kept yet
    const auto windows = Shown("DLLShowFXInfo");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].Fields["caption"], kTitle);
    EXPECT_EQ(windows[0].Subject, host::ParamFolder() + "zczfxjss.htm");
    EXPECT_EQ(windows[0].Fields["kind"], "6");
    EXPECT_EQ(windows[0].Fields["checkText"], "我已阅读");
    EXPECT_EQ(windows[0].Fields["buttons"], "确认||");
    EXPECT_THAT(Opened(), ElementsAre("1:A001", "1:A002"));
    EXPECT_THAT(Recorded(), IsEmpty());
}

TEST_F(MainBoardDisclosure, RecordsTheBoardAgreementsNotSignedYet) {
    Set("zczfxjss", "https://www.broker.example/zcz");
    Set("ZCZFXTitle", "风险揭示");
    AnswerSigned({true, false});
    ShowMainBoardRiskDisclosure(account);  // the rights are not looked at

    const auto asked = broker.All(reqAgreementSignQuery);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["agree_type"] + asked[0]["agree_sub_type"], "@24");
    EXPECT_EQ(asked[1]["agree_type"] + asked[1]["agree_sub_type"], "@25");
    const auto windows = Shown("DLLShowFXInfoReturn");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].Subject, "https://www.broker.example/zcz");
    EXPECT_EQ(windows[0].Fields["caption"], "风险揭示");
    // The remark is what the window answered: here the text that the investor ticked.
    EXPECT_THAT(Recorded(), ElementsAre("@:25:我已阅读"));
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(MainBoardDisclosure, ItsOwnAgreementIsRecordedOnceRead) {
    Set("ZCZLogicType", "3");
    ShowMainBoardRiskDisclosure(account);
    EXPECT_EQ(broker.Last(reqAgreementSignQuery)["agree_type"], "(");
    EXPECT_EQ(Shown("DLLShowFXInfo").size(), 1u);
    EXPECT_THAT(Recorded(), ElementsAre("(::"));

    transcript.Clear();
    AnswerSigned({true});
    ShowMainBoardRiskDisclosure(account);
    EXPECT_THAT(Shown("DLLShowFXInfo"), IsEmpty());
    EXPECT_EQ(Recorded().size(), 1u);
}

// Nothing is recorded or opened that the investor did not confirm.
TEST_F(MainBoardDisclosure, AWindowNotConfirmedChangesNothing) {
    user.Declines(kTitle);
    for (const char* logic : {"1", "2", "3"}) {
        Set("ZCZLogicType", logic);
        ShowMainBoardRiskDisclosure(account);
    }
    host::Withhold(kSettingLibrary);
    Set("ZCZLogicType", "2");
    ShowMainBoardRiskDisclosure(account);
    EXPECT_EQ(Shown("DLLShowFXInfo").size(), 2u);
    EXPECT_EQ(Shown("DLLShowFXInfoReturn").size(), 1u);
    EXPECT_THAT(Recorded(), IsEmpty());
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(MainBoardDisclosure, WithNoRightMissingTheLogicOfRightsRecordsNoAgreement) {
    Set("ZCZLogicType", "2");
    account->SetBizData(reqStockHolderQuery, host::NewDataList({{{"exchange_type", "2"}, {"holder_rights", "j=1"}}}));
    AnswerSigned({false, true});
    ShowMainBoardRiskDisclosure(account);
    // The window comes for the unsigned agreement, and nothing is recorded under this logic.
    EXPECT_EQ(Shown("DLLShowFXInfoReturn").size(), 1u);
    EXPECT_THAT(Recorded(), IsEmpty());
    EXPECT_THAT(Seen("call"), testing::Not(Contains("GetIndexedText")));

    transcript.Clear();
    AnswerSigned({true});
    ShowMainBoardRiskDisclosure(account);
    EXPECT_THAT(Shown("DLLShowFXInfoReturn"), IsEmpty());
}

TEST_F(MainBoardDisclosure, OnlyForAStockOrMarginAccountThatNeedsIt) {
    const struct {
        const char* Logic;
        const char* Check;
        TBusinessKind Kind;
        bool Shown;
    } cases[] = {
        {"0", "1", bkStock, false},  {"", "0", bkStock, false}, {"", "1", bkFuture, false},
        {"", "1", bkStockQQ, false}, {"", "1", bkRZRQ, true},   {"x", "1", bkStock, true},
    };
    for (const auto& [logic, check, kind, shown] : cases) {
        SCOPED_TRACE(String(logic) + " " + check + " " + IntToStr(kind));
        transcript.Clear();
        Set("ZCZLogicType", logic);
        host::Inspect(account).Set("MainBoardCheck", check);
        account->SetBusinessKind(kind);
        ShowMainBoardRiskDisclosure(account);
        EXPECT_EQ(!Shown("DLLShowFXInfoReturn").empty(), shown);
    }
}

}  // namespace
