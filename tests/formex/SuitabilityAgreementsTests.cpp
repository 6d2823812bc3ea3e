// The suitability agreements after an extended login: each business kind that the investor is, or is not, eligible
// for needs its agreement registered, and one that is not is signed and then recorded.
#include "formex/uSuitabilityAgreements.h"
#include "frame/services/uRequest.h"
#include "host/libs/uCertificates.h"
#include "runtime/base/uText.h"
#include "tests/formex/uDutyTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class SuitabilityAgreements : public DutyTest {
protected:
    SuitabilityAgreements() {
        Set("AgreeSignFlag", "1");
        // The agreement to sign depends on the list: CYB01 for the kinds that the investor is
        // eligible for, CYB02 for the others.
        host::OverrideList("CXQXYBHList", R"(<Item code="MatchType_1" value="CYB01"/>
            <Item code="MatchType_2" value="CYB02"/>)");
        host::Inspect(account).Set("ESignSpUserId", "sp-1");
        broker.Answers(reqClientInfoQuery).Record({{"client_name", "张三"}});
        // This answer and the preview below let a signing run through to its end, so that the
        // tests need to script only the kinds and their registration.
        broker.Answers(reqESignAgreementQuery)
            .Record({{"fields", "[]"}, {"signatures", "[]"}, {"agreement_name", "协议"}});
        broker.Answers(reqESignPreview).Record({{"doc", EncodeBase64("%PDF")}});
    }

    void AnswerKinds(const String& eligible, const String& notEligible) {
        broker.Answers(reqEligBusiKindQuery)
            .Record({{"en_elig_busi_kind", eligible},
                     {"unen_elig_busi_kind", notEligible},
                     {"en_elig_busi_kind_name", "创业板"},
                     {"unen_elig_busi_kind_name", "北交所"}});
    }
    // One answer for each registration query, in order.
    void AnswerRegistered(std::initializer_list<const char*> flags) {
        // The broker hands the answers out in the order of the queries, so the flags must be
        // listed in the order in which the kinds are asked for.
        for (const char* flag : flags) broker.Answers(reqEligAgreementQuery).Record({{"registed_flag", flag}});
    }

    // Each query as kind:type.
    TStringArray Queried() const {
        TStringArray queries;
        for (const auto& query : broker.All(reqEligAgreementQuery))
            queries.push_back(query["en_elig_busi_kind"] + ":" + query["elig_agree_type"]);
        return queries;
    }
    TStringArray Recorded() const {
        TStringArray records;
        for (const auto& record : broker.All(reqEligAgreementSign))
            records.push_back(record["en_elig_busi_kind"] + ":" + record["elig_agree_type"]);
        return records;
    }
    TStringArray Signed() const {
        TStringArray models;
        for (const auto& signing : broker.All(reqESignSign)) models.push_back(signing["agree_model_no"]);
        return models;
    }
};

TEST_F(SuitabilityAgreements, ChecksBothListsAndSignsWhatIsNotRegistered) {
    AnswerKinds("A,B", "C");
    // In turn for A, B and C: only B is not registered.
    AnswerRegistered({"1", "0", "1"});
    CheckSuitabilityAgreements(account, nullptr);

    // The kinds are asked for one by one. The type after the colon is 1 for the eligible list and
    // 2 for the other.
    EXPECT_THAT(Queried(), ElementsAre("A:1", "B:1", "C:2"));
    // One missing registration is enough for one signature over the whole list, and the record
    // then names A,B and not just B. The list with C is complete and is left alone.
    EXPECT_THAT(Signed(), ElementsAre("CYB01"));
    EXPECT_THAT(Recorded(), ElementsAre("A,B:1"));
}

TEST_F(SuitabilityAgreements, TheClientsDataLearnsTheNamesOfBothLists) {
    AnswerKinds("A", "C");
    AnswerRegistered({"1"});
    CheckSuitabilityAgreements(account, nullptr);
    EXPECT_THAT(Signed(), IsEmpty());
    // The names are added to the client's data kept on the account. The client name must survive,
    // so the record is extended and not replaced.
    const TRecord client = FirstRecord(account->GetBizData(reqClientInfoQuery));
    EXPECT_EQ(client["en_elig_busi_kind_name"], "创业板");
    EXPECT_EQ(client["unen_elig_busi_kind_name"], "北交所");
    EXPECT_EQ(client["client_name"], "张三");
}

struct TListCase {
    const char* Name;
    const char* Eligible;
    const char* NotEligible;
    // What is expected of each step, in the form that the fixture's methods of the same names
    // return.
    TStringArray Queried, Signed, Recorded;
};

// In the second row D is never asked for: C is not registered, and that settles it for the list. A
// list of a lone comma holds no kind to ask for but is not empty as a text, so it is signed and
// recorded as it stands, while a list without any text is passed over.
const TListCase kListCases[] = {
    {"Eligible", "A", "", {"A:1"}, {"CYB01"}, {"A:1"}},
    {"NotEligible", "", "C,D", {"C:2"}, {"CYB02"}, {"C,D:2"}},
    // An empty list never counts as registered.
    {"EmptyList", ",", "", {}, {"CYB01"}, {",:1"}},
    {"Neither", "", "", {}, {}, {}},
};

class SuitabilityList : public SuitabilityAgreements, public testing::WithParamInterface<TListCase> {};

TEST_P(SuitabilityList, HasItsOwnAgreementType) {
    AnswerKinds(GetParam().Eligible, GetParam().NotEligible);
    AnswerRegistered({"0"});
    CheckSuitabilityAgreements(account, nullptr);
    EXPECT_EQ(Queried(), GetParam().Queried);
    EXPECT_EQ(Signed(), GetParam().Signed);
    EXPECT_EQ(Recorded(), GetParam().Recorded);
}

INSTANTIATE_TEST_SUITE_P(, SuitabilityList, testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SuitabilityAgreements, RecordsOnlyWhatWasSignedAndCheckedBySms) {
    AnswerKinds("A", "");
    AnswerRegistered({"0"});
    // Three runs on the same answers follow: the signature declined, then given with the SMS check
    // failing, then both passed. Only the last may leave a record, and as the broker keeps what it
    // received, a single entry at the end also covers the first two.
    user.Declines("协议");
    CheckSuitabilityAgreements(account, nullptr);
    EXPECT_THAT(Recorded(), IsEmpty());

    user.Answers("协议", IDOK);
    Set("SMSCheckLogin", "1");
    host::Certificates().SmsCheckPasses = false;
    CheckSuitabilityAgreements(account, nullptr);
    EXPECT_THAT(Seen("call"), Contains("DoSMSCheck"));
    EXPECT_THAT(Recorded(), IsEmpty());

    host::Certificates().SmsCheckPasses = true;
    CheckSuitabilityAgreements(account, nullptr);
    EXPECT_THAT(Recorded(), ElementsAre("A:1"));
}

TEST_F(SuitabilityAgreements, OnlyWhenTheBrokerAsksAndTheServerAnswers) {
    AnswerKinds("A", "");
    Set("AgreeSignFlag", "0");
    CheckSuitabilityAgreements(account, nullptr);
    // With the flag off nothing is sent at all. This also leaves the list of requests empty for
    // the exact comparison below.
    EXPECT_THAT(broker.Numbers(), IsEmpty());

    Set("AgreeSignFlag", "1");
    broker.Lacks(reqEligBusiKindQuery);
    CheckSuitabilityAgreements(account, nullptr);
    // The client's data is asked for first. Without an answer on the kinds there is nothing to
    // check, so neither a registration query nor a signature follows.
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqClientInfoQuery));
}

}  // namespace
