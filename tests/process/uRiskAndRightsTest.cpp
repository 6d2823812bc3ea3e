// Risk processing, agreements, rights and certificates.

#include "host/libs/uCiphers.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "tests/process/uProcessTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct TRiskCase {
    const char* OpFlag;
    const char* Forced;
    int Answer;  // 0 when no box is due
    bool LogsIn;
    const char* Level;  // that is set
    const char* Code;   // that is confirmed; "3" opens the assessment
};

class RiskProcessing : public ProcessTest {
protected:
    RiskProcessing() { Set("ProcRiskAfterLogin", "1"); }

    void ServerWants(const char* opFlag, const char* forced) {
        broker.Answers(reqRiskInfoQuery)
            .Record({{"op_flag", opFlag},
                     {"forced_flag", forced},
                     {"confirm_flag", "1,2,3,4"},
                     {"short_info", "风险"},
                     {"client_risklevel", "own"},
                     {"default_risklevel", "proposed"}});
    }
};

class RiskOperation : public RiskProcessing, public testing::WithParamInterface<TRiskCase> {};

TEST_P(RiskOperation, IsCarriedOut) {
    const TRiskCase& expected = GetParam();
    ServerWants(expected.OpFlag, expected.Forced);
    user.Answers("风险", expected.Answer);
    EXPECT_EQ(process->Login(), expected.LogsIn);
    EXPECT_EQ(user.Saw("风险"), expected.Answer != 0);
    EXPECT_EQ(broker.Last(reqSetCorpRiskLevel)["corp_risk_level"], expected.Level);
    EXPECT_EQ(broker.Last(reqRiskLevelConfirm)["confirm_flag"], expected.Code);
    EXPECT_THAT(transcript.Events("call", "OpenFunction"), SizeIs(String(expected.Code) == "3"));
}

constexpr TRiskCase kRiskCases[] = {
    {"0", "1", 0, true, "", ""},          {"1", "0", IDOK, true, "", "1"},
    {"2", "1", 0, true, "own", "2"},      {"3", "1", IDOK, true, "own", "2"},
    {"3", "0", IDNO, true, "", ""},       {"4", "0", 0, false, "", ""},
    {"5", "0", IDYES, true, "", "3"},     {"7", "1", IDNO, true, "own", "2"},
    {"7", "0", IDCANCEL, true, "", ""},   {"7", "1", IDCANCEL, false, "", ""},
    {"8", "0", 0, true, "proposed", "4"}, {"9", "0", IDYES, true, "proposed", "4"},
    {"11", "1", IDYES, true, "own", "2"}, {"13", "0", IDNO, true, "proposed", "4"},
    {"29", "0", IDNO, true, "", "3"},
};
INSTANTIATE_TEST_SUITE_P(OpFlags, RiskOperation, testing::ValuesIn(kRiskCases));

TEST_F(RiskProcessing, RefusedLevelCountsOnlyWhenForcedAndNoRecordFails) {
    broker.Answers(reqSetCorpRiskLevel).Refuses("不允许");
    ServerWants("2", "0");
    EXPECT_TRUE(process->Login());
    ServerWants("2", "1");
    EXPECT_FALSE(process->Login());
    broker.Answers(reqRiskInfoQuery).WithoutRecords();
    EXPECT_FALSE(process->Login());
}

class Agreement : public ProcessTest {
protected:
    Agreement() { WriteFileBytes(page, "first"); }

    const String page = host::ParamFolder() + "traderptc.htm";
};

TEST_F(Agreement, IsConfirmedLocallyWheneverItChanges) {
    Set("NeedLoginConfirm", "1");
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre(page));

    WriteFileBytes(page, "second");
    user.Declines("");
    EXPECT_FALSE(process->Login());
    EXPECT_EQ(account->GetParam()->GetParamValue("LoginConfirmCRC"), host::Sha1Of("first"));
}

TEST_F(Agreement, ServerDecidesAndTheSavedValueStandsInForIt) {
    Set("NeedLoginConfirm", "2");
    broker.Answers(reqUserConfigQuery, {{"config_crc", host::Crc32Of("first").Lower()}});
    EXPECT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), IsEmpty());

    broker.Answers(reqUserConfigQuery).Fails(-2, "超时");
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre(page));
    EXPECT_EQ(broker.Last(reqSaveAgreementConfirm)["agreement_crc"], host::Crc32Of("first"));
}

TEST_F(Agreement, ServersPersonalConfigurationWins) {
    Set("NeedUpdateConfig", "1");
    broker.Answers(reqUserConfigQuery, {{"config_crc", "1"}, {"config_content", "theirs"}});
    broker.Answers(reqUserConfigQuery, {{"config_content", "without a checksum"}});
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(account->GetParam()->GetPersonalConfig(), "theirs");
}

using Rights = ProcessTest;

TEST_F(Rights, CertificateLoginNeedsTheNoCertificateRightClosed) {
    Set("IsEntrustSafetyCheck", "1");
    process->SetEntrustSafety(EntrustSafetyOf(stFileCert));
    broker.Answers(reqClientRightsQuery).Record({{"client_rights_status", "1"}});
    broker.Answers(reqClientRightsOpen).Refuses("不允许");
    broker.Answers(reqClientRightsOpen);
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), Contains("关闭无证委托方式失败！\r\n不允许"));
    EXPECT_TRUE(process->Login());

    user.Declines("");
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(broker.All(reqClientRightsOpen), SizeIs(2));
}

TEST_F(Rights, ACancelledQueryOrChangeEndsTheLoginQuietly) {
    Set("IsEntrustSafetyCheck", "1");
    process->SetEntrustSafety(EntrustSafetyOf(stFileCert));
    const auto cancel = [&] { process->CancelLogin(); };
    broker.Answers(reqClientRightsQuery).During(cancel);
    broker.Answers(reqClientRightsQuery).Record({{"client_rights_status", "1"}});
    broker.Answers(reqClientRightsOpen).During(cancel);
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), IsEmpty());

    EXPECT_FALSE(process->Login());
    EXPECT_TRUE(broker.Last(reqClientRightsOpen));
    EXPECT_THAT(user.Boxes(), SizeIs(1));  // the question alone
}

// A cancel belongs to the road that it stopped. What the host asks for itself afterwards reports its failure again,
// as the rights change always does.
TEST_F(Rights, TheHostsOwnRequestsAfterACancelledLoginShowTheirFailures) {
    Set("IsEntrustSafetyCheck", "1");
    process->SetEntrustSafety(EntrustSafetyOf(stFileCert));
    broker.Answers(reqClientRightsQuery).During([&] { process->CancelLogin(); });
    EXPECT_FALSE(process->Login());
    ASSERT_THAT(user.Boxes(), IsEmpty());

    // The cancelled road has closed the connection, so each of them fails.
    EXPECT_FALSE(process->QueryClientRights("0", "0", "无证委托", true));
    EXPECT_FALSE(process->ChangeClientRights("0", "关闭", "无证委托", reqClientRightsOpen));
    EXPECT_FALSE(process->SendPreLoginRequest());
    const String failed = String("方式失败！\r\n") + host::kNotConnectedText;
    EXPECT_THAT(user.Boxes(), ElementsAre("查询无证委托" + failed, "关闭无证委托" + failed, host::kNotConnectedText));
}

TEST_F(Rights, ListIsKeptInTheAccountOrFailsTheLogin) {
    Set("SupportClientRightMana", "1");
    broker.Answers(reqClientRightsList).Record({{"right", "A"}});
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(account->GetBizData(reqClientRightsList)->GetItem(0)->GetValue("right"), "A");
    broker.Lacks(reqClientRightsList);
    EXPECT_FALSE(process->Login());
}

using Certificate = ProcessTest;

TEST_F(Certificate, OnlyAValidAnswerPassesTheCheck) {
    ASSERT_TRUE(process->CheckAccount());
    broker.Answers(reqCertOperation).Record({{"function_value", "0"}});
    EXPECT_TRUE(process->CheckCertificate());

    broker.Answers(reqCertOperation).Record({{"function_value", "-1"}});
    broker.Answers(reqCertOperation).Refuses("证书与账号不匹配");
    broker.Answers(reqCertOperation).WithoutRecords();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(process->CheckCertificate());
    EXPECT_EQ(user.Boxes(), TStringArray(3, "请选择当前账号的有效证书，有疑问请与营业部联系！"));
}

TEST_F(Certificate, IsRegisteredUnlessTheCounterDoesIt) {
    ASSERT_TRUE(process->CheckAccount());
    EXPECT_TRUE(process->ActivateCertificate());
    EXPECT_EQ(broker.Last(reqCertOperation)["operation"], "4");

    broker.Lacks(reqCertOperation);
    EXPECT_FALSE(process->BindCertificate());
    Set("IsConterBangDingCert", "1");
    EXPECT_TRUE(process->BindCertificate());
    EXPECT_THAT(user.Boxes(), ElementsAre("证书绑定失败！"));
}

}  // namespace
