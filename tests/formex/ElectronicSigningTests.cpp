// Signing an agreement electronically after an extended login: the fields and signatures that the request is given,
// the document that the investor reads, and the signing request.
#include <nlohmann/json.hpp>

#include "formex/uElectronicSigning.h"
#include "host/libs/uLoader.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/formex/uDutyTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Document() repeats this number as a literal in the file name, so the two must change together.
constexpr char kModelNo[] = "CYB01";
constexpr char kAgreementName[] = "创业板风险揭示书";
// khxm, bz and qyrq each have an entry in CXQFielsList and wu has none. Here bz stands before qyrq
// but in that list after it, so the order of the fields sent shows which of the two is followed.
constexpr char kFields[] = R"(["khxm","bz","qyrq","wu"])";
constexpr char kSignatures[] = R"([{"page":1,"x":10},{"page":2}])";
// The text comes to 8 + 1 + 2 + 4 = 15 bytes, as a Chinese character takes two here. The length 16
// therefore takes in the literal's closing zero byte, and a copy that stopped at a zero would not
// match the document.
const String kDocument("%PDF-1.4\n\x01\x02协议", 16);

// JSON as a test reads it: from UTF-8, which it must be.
nlohmann::ordered_json Json(const String& utf8) { return nlohmann::ordered_json::parse(std::string(utf8.View())); }
// Literals in these tests hold double-byte text while parsed JSON holds UTF-8, so an expected
// value has to be converted before the two can be compared.
std::string Utf8(const String& text) { return std::string(ToUtf8(text).View()); }

// Fixture for RunElectronicSigning. The account starts with a token, a user and a service user, so
// the tests only queue broker answers and then call Sign. The outcome is read back from the
// broker's last requests and from the transcript of message boxes, windows and requests.
class ElectronicSigning : public DutyTest {
protected:
    ElectronicSigning() {
        host::TAccountState& state = host::Inspect(account);
        state.Set("ESignAccessToken", "access-1");
        state.Set("ESignUserId", "user-1");
        state.Set("ESignSpUserId", "sp-1");
        // The value decides where a field's content comes from. With 0, text names a column of the
        // client record, so khxm becomes 张三; 1 gives today's date; 2 gives the text itself, so bz
        // becomes X.
        host::OverrideList("CXQFielsList", R"(<Item code="khxm" value="0" text="client_name"/>
            <Item code="qyrq" value="1"/><Item code="bz" value="2" text="X"/><Item code="qt" value="3" text="Y"/>)");
    }

    // What the signing service and the client's data answer unless a test says otherwise.
    void AnswerSigning() {
        // No answer is queued for reqESignSign, and tests that use just these three still expect
        // Sign to succeed. A test that wants the last step to fail has to say so with Fails,
        // Refuses or Lacks.
        AnswerClient();
        AnswerAgreement();
        AnswerDocument();
    }
    // The name fills the khxm field, and both name and id number come back in the Typed values of
    // the signing request.
    void AnswerClient(const String& name = "张三") {
        broker.Answers(reqClientInfoQuery).Record({{"client_name", name}, {"id_no", "110101199001011234"}});
    }
    // The agreement name ends up in two places: as the caption of the document window and, in
    // UTF-8, as abp_name of the signing request.
    void AnswerAgreement(const String& fields = kFields, const String& signatures = kSignatures) {
        broker.Answers(reqESignAgreementQuery)
            .Record({{"fields", fields}, {"signatures", signatures}, {"agreement_name", kAgreementName}});
    }
    // The document travels as base64 text, since its raw bytes include control characters and a
    // zero.
    void AnswerDocument(const String& base64 = EncodeBase64(kDocument)) {
        broker.Answers(reqESignPreview).Record({{"doc", base64}});
    }

    // Mode 1 fetches the document and shows it before signing; mode 0 goes from the agreement to
    // the signing request without it.
    bool Sign(const String& modelNo = kModelNo, int mode = 1) {
        return RunElectronicSigning(account, modelNo, mode, nullptr);
    }

    // The name is the model number, an underscore and the fund account. It holds for kModelNo and
    // the account 10001234, so a test that changes either has to build its own path.
    static String Document() { return host::ParamFolder() + "CYB01_10001234.pdf"; }
    // Texts of the message boxes in the order shown, counted since the transcript was last
    // cleared. A loop that compares the whole list must clear it on each pass.
    TStringArray Warnings() const {
        TStringArray texts;
        for (const host::TEvent& box : Shown("MessageBox")) texts.push_back(box.Subject);
        return texts;
    }
    // Function numbers as text, in the order sent, which is why expectations wrap them in
    // IntToStr.
    TStringArray Requests() const { return Seen("request"); }
};

TEST_F(ElectronicSigning, SignsTheDocumentReadWithTheFieldsAndSignatures) {
    AnswerSigning();
    ASSERT_TRUE(Sign());

    // The agreement query and the preview are both expected to carry this same text, compared
    // character by character, so spaces or another member order would fail.
    const String page = R"({"pageNum":1,"pageSize":10})";
    const host::TSentRequest query = broker.Last(reqESignAgreementQuery);
    EXPECT_EQ(query["accesstoken"], "access-1");
    EXPECT_EQ(query["user_id"], "user-1");
    EXPECT_EQ(query["agree_model_no"], kModelNo);
    EXPECT_EQ(query["need_type"], "pdf");
    EXPECT_EQ(query["page"], page);

    // In the order of the agreement's fields; a field without an entry is empty, one of another kind is left out.
    const String fields =
        ToUtf8(R"({"khxm":"张三","bz":"X","qyrq":")" + FormatDateTime("yyyymmdd", Today()) + R"(","wu":""})");
    const host::TSentRequest preview = broker.Last(reqESignPreview);
    EXPECT_EQ(preview["param_data"], fields);
    EXPECT_EQ(preview["preview_type"], "pdf");
    EXPECT_EQ(preview["page"], page);

    // The file must equal the decoded document byte for byte, and it is still there after signing.
    EXPECT_EQ(ReadFileBytes(Document()), kDocument);
    const auto windows = Shown("DLLShowFXInfo");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].Subject, Document());
    EXPECT_EQ(windows[0].Fields["caption"], kAgreementName);
    EXPECT_EQ(windows[0].Fields["kind"], "6");
    EXPECT_EQ(windows[0].Fields["checkText"], "确认");
    // A double bar separates the two buttons; the part after it is empty when the investor may not
    // decline.
    EXPECT_EQ(windows[0].Fields["buttons"], "签署||取消");

    const host::TSentRequest sign = broker.Last(reqESignSign);
    EXPECT_EQ(sign.Fields["doc_data"], fields);
    EXPECT_EQ(sign["abp_num"], kModelNo);
    EXPECT_EQ(sign["abp_name"], ToUtf8(kAgreementName));
    // Just the presence of these two is checked, because the test does not fix their values.
    EXPECT_TRUE(sign.Has("abp_order_num") && sign.Has("auth_code"));
    EXPECT_EQ(sign["serial_type"], "1");
    EXPECT_EQ(sign["esp_user_id"], "sp-1");
    // The service user goes in as the first member of each signature, and the members that came
    // with it follow unchanged.
    EXPECT_EQ(sign["signatures"], R"([{"userId":"sp-1","page":1,"x":10},{"userId":"sp-1","page":2}])");
    // Typed is separate from Fields: under the name doc_data, Fields holds the JSON of the fields
    // while Typed holds the id number.
    EXPECT_EQ(sign.Typed["doc_data_utf8"], ToUtf8("张三"));
    EXPECT_EQ(sign.Typed["doc_data"], "110101199001011234");
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ElectronicSigning, ItsJsonIsUtf8WhateverTheTextsHold) {
    // The second bytes of 乗 and 東 are a backslash and a bar; the quote must be escaped.
    const String name = "乗\"東\\";
    AnswerClient(name);
    // The field name contains a comma, so splitting the list at commas would break it. The
    // signature already has a userId, a Chinese key and a nested object, which have to be
    // replaced, converted and kept respectively.
    AnswerAgreement(R"(["khxm", "名称,其二"])", R"([{"userId":"old","签名":"张三","pos":{"x":1}}])");
    AnswerDocument();
    ASSERT_TRUE(Sign());

    // Parsing is a check in itself: the library throws on bytes that are not UTF-8 and on a quote
    // or backslash left unescaped.
    const auto fields = Json(broker.Last(reqESignSign).Fields["doc_data"]);
    EXPECT_EQ(fields["khxm"], Utf8(name));
    EXPECT_EQ(fields[Utf8("名称,其二")], "");
    const auto signatures = Json(broker.Last(reqESignSign)["signatures"]);
    ASSERT_EQ(signatures.size(), 1u);
    // ordered_json keeps members in the order of the text, so begin() is the member written first.
    EXPECT_EQ(signatures[0].begin().key(), "userId");
    EXPECT_EQ(signatures[0]["userId"], "sp-1");
    EXPECT_EQ(signatures[0][Utf8("签名")], Utf8("张三"));
    EXPECT_EQ(signatures[0]["pos"]["x"], 1);
    // The three are userId, 签名 and pos.
    EXPECT_EQ(signatures[0].size(), 3u);
}

TEST_F(ElectronicSigning, NothingToSignIsDoneAndTheHostsSigningIsNotDisturbed) {
    // An empty or blank model number means there is no agreement, which counts as success. While
    // the account's active function is fnESign, Sign returns false instead. The final check covers
    // all three calls: none may reach the broker.
    EXPECT_TRUE(Sign(""));
    EXPECT_TRUE(Sign("  "));
    host::Inspect(account).Set("ActiveFuncNo", IntToStr(fnESign));
    EXPECT_FALSE(Sign());
    EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(ElectronicSigning, WithoutTheRightTheInvestorIsSentToOpenIt) {
    AnswerSigning();
    host::Inspect(account).Set("ESignRight", "0");  // and the broker has said so before
    account->SetBizData(reqESignRightQuery, host::NewDataList({{{"open_flag", "0"}}}));
    EXPECT_FALSE(Sign());
    EXPECT_THAT(Warnings(), ElementsAre("尚未开通电子签约权限，登录结束后请前往开通！"));
    EXPECT_THAT(OpenedFunctions(), ElementsAre(IntToStr(fnESign)));
    // The result of Last converts to false when no such request was sent.
    EXPECT_FALSE(broker.Last(reqESignSign));
}

TEST_F(ElectronicSigning, AnUnknownServiceUserIsAskedFor) {
    host::TAccountState& state = host::Inspect(account);
    // With no service user in the account's state, the answer to the right query has to supply it,
    // and both the signatures and esp_user_id then use sp-9.
    state.Set("ESignSpUserId", "");
    broker.Answers(reqESignRightQuery).Record({{"esp_user_id", "sp-9"}});
    AnswerSigning();
    ASSERT_TRUE(Sign());
    EXPECT_EQ(broker.Last(reqESignSign)["signatures"],
              R"([{"userId":"sp-9","page":1,"x":10},{"userId":"sp-9","page":2}])");
    EXPECT_EQ(broker.Last(reqESignSign)["esp_user_id"], "sp-9");
}

TEST_F(ElectronicSigning, AFirmMarginAccountCannotDecline) {
    // Cancel disappears only when both conditions hold, ForceSign 1 and a bkRZRQ account; the
    // other two rows each drop one condition.
    const struct {
        const char* ForceSign;
        TBusinessKind Kind;
        const char* Buttons;
    } cases[] = {
        {"1", bkRZRQ, "签署||"},
        {"1", bkStock, "签署||取消"},
        {"0", bkRZRQ, "签署||取消"},
    };
    AnswerSigning();
    for (const auto& [forceSign, kind, buttons] : cases) {
        // Without this, at(0) would keep finding the window of the first pass.
        transcript.Clear();
        Set("ForceSign", forceSign);
        account->SetBusinessKind(kind);
        EXPECT_TRUE(Sign());
        EXPECT_EQ(Shown("DLLShowFXInfo").at(0).Fields["buttons"], buttons) << forceSign << " " << int{kind};
    }
}

TEST_F(ElectronicSigning, ADocumentNotSignedIsNotSent) {
    AnswerSigning();
    // Declining is the investor's choice and no fault, hence the expectation of no warning at the
    // end.
    user.Declines(kAgreementName);
    EXPECT_FALSE(Sign());
    // Without this library Sign has to fail as quietly as after a refusal, and must not go on to
    // sign.
    host::Withhold(kSettingLibrary);
    EXPECT_FALSE(Sign());
    EXPECT_FALSE(broker.Last(reqESignSign));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ElectronicSigning, ModeZeroSignsWithoutTheDocument) {
    // Neither client data nor a document is queued, so this mode has to manage with the agreement
    // alone.
    AnswerAgreement();
    EXPECT_TRUE(Sign(kModelNo, 0));
    EXPECT_THAT(Requests(), Not(Contains(IntToStr(reqESignPreview))));
    EXPECT_TRUE(broker.Last(reqESignSign));
    EXPECT_FALSE(FileExists(Document()));
}

// A model number or fund account that would lead out of the parameter folder signs nothing; a double-byte character
// whose second byte is a backslash leads nowhere.
TEST_F(ElectronicSigning, TheDocumentStaysInTheParameterFolder) {
    AnswerSigning();
    // Both parts of the file name are tried, with a parent folder, a subfolder, a forward slash
    // and a drive letter.
    const struct {
        const char* ModelNo;
        const char* FundAccount;
    } cases[] = {
        {"..\\CYB01", "10001234"}, {"sub\\CYB01", "10001234"}, {"a/b", "10001234"},
        {"C:CYB01", "10001234"},   {"CYB01", "..\\..\\x"},     {"CYB01", "x/../y"},
    };
    for (const auto& [modelNo, fundAccount] : cases) {
        SCOPED_TRACE(String(modelNo) + " " + fundAccount);
        transcript.Clear();
        account->SetFundAccount(fundAccount);
        EXPECT_FALSE(Sign(modelNo));
        EXPECT_THAT(Warnings(), ElementsAre("电子签约协议文件名无效，无法签署！"));
        // The name is refused after the agreement and client queries but before the preview, so no
        // document is fetched for a path that will not be written.
        EXPECT_THAT(Requests(), ElementsAre(IntToStr(reqESignAgreementQuery), IntToStr(reqClientInfoQuery)));
    }
    account->SetFundAccount("10001234");
    // A check that looked for a backslash byte by byte would refuse this name; it has to step over
    // whole characters.
    EXPECT_TRUE(Sign("乗01"));
    EXPECT_TRUE(FileExists(host::ParamFolder() + "乗01_10001234.pdf"));
}

// Name becomes the suffix of the test's name, Answer queues the faulty answers, and Warning is the
// exact text of the one message box expected.
struct TFaultCase {
    const char* Name;
    std::function<void(host::TBroker&)> Answer;
    const char* Warning;
};

// What the signing service answered cannot be signed; the investor is told, and nothing is sent after it.
class SigningFault : public ElectronicSigning, public testing::WithParamInterface<TFaultCase> {};

TEST_P(SigningFault, FailsWithAWarning) {
    // A file from before lies at the same path, so falling back on it would open a window and fail
    // the test.
    WriteFileBytes(Document(), "an earlier document");
    GetParam().Answer(broker);
    EXPECT_FALSE(Sign());
    EXPECT_THAT(Warnings(), ElementsAre(GetParam().Warning));
    EXPECT_THAT(Shown("DLLShowFXInfo"), IsEmpty());
    EXPECT_FALSE(broker.Last(reqESignSign));
}

// The returned callable keeps bare pointers, so the texts passed in must live as long as the cases
// do; literals and the namespace-level strings below qualify. The document is good, which leaves
// the agreement as the sole fault.
const auto kAgreement = [](const char* fields, const char* signatures) {
    return [=](host::TBroker& b) {
        b.Answers(reqESignAgreementQuery).Record({{"fields", fields}, {"signatures", signatures}});
        b.Answers(reqESignPreview).Record({{"doc", EncodeBase64(kDocument)}});
    };
};
const auto kDocumentOf = [](const char* base64) {
    return [=](host::TBroker& b) {
        b.Answers(reqESignAgreementQuery).Record({{"fields", kFields}, {"signatures", kSignatures}});
        b.Answers(reqESignPreview).Record({{"doc", base64}});
    };
};
// A list of one signature, one of whose members nests so many lists.
std::string DeepSignatures(int levels) {
    // With 2 levels this gives [{"page":1,"pos":[[]]}].
    return R"([{"page":1,"pos":)" + std::string(levels, '[') + std::string(levels, ']') + "}]";
}
// These are well-formed, so it is the nesting that gets them refused; a reader that recursed once
// per level could exhaust the stack. They must stay above kFaultCases, which takes their c_str()
// while namespace variables are initialised in order of definition.
const std::string kDeepSignatures = DeepSignatures(10'000), kDeeperSignatures = DeepSignatures(100'000);
const std::string kDeepList = std::string(100'000, '[') + std::string(100'000, ']');
const std::string kDeepFields = R"(["khxm",)" + kDeepList + "]";

constexpr char kAgreementFault[] = "电子签约协议信息有误，无法签署！";
constexpr char kDocumentFault[] = "电子签约协议文件有误，无法签署！";

// Three sources of text meet here: a fixed warning for a bad agreement, another for a bad
// document, and the service's own words when a request fails or is refused.
const TFaultCase kFaultCases[] = {
    {"FieldsMalformed", kAgreement(R"(["khxm")", kSignatures), kAgreementFault},
    {"FieldsNoList", kAgreement(R"({"khxm":"x"})", kSignatures), kAgreementFault},
    {"FieldsNoNames", kAgreement(R"([1,2])", kSignatures), kAgreementFault},
    {"SignaturesMalformed", kAgreement(kFields, R"([{"page":1})"), kAgreementFault},
    {"SignaturesNoList", kAgreement(kFields, R"({"page":1})"), kAgreementFault},
    {"SignaturesNoObjects", kAgreement(kFields, R"([1])"), kAgreementFault},
    {"SignaturesDeep", kAgreement(kFields, kDeepSignatures.c_str()), kAgreementFault},
    {"SignaturesDeeper", kAgreement(kFields, kDeeperSignatures.c_str()), kAgreementFault},
    {"SignaturesDeepList", kAgreement(kFields, kDeepList.c_str()), kAgreementFault},
    {"FieldsDeep", kAgreement(kDeepFields.c_str(), kSignatures), kAgreementFault},
    {"NoAgreementRecord", [](host::TBroker& b) { b.Answers(reqESignAgreementQuery).WithoutRecords(); },
     kAgreementFault},
    {"AgreementFails", [](host::TBroker& b) { b.Answers(reqESignAgreementQuery).Fails(-1, "网络中断"); }, "网络中断"},
    {"AgreementRefused", [](host::TBroker& b) { b.Answers(reqESignAgreementQuery).Refuses("协议不存在"); },
     "协议不存在"},
    {"NoDocumentRecord",
     [](host::TBroker& b) {
         b.Answers(reqESignAgreementQuery).Record({{"fields", kFields}, {"signatures", kSignatures}});
         // A preview without a record counts as an agreement fault, whereas a record with an empty
         // doc is a document fault.
         b.Answers(reqESignPreview).WithoutRecords();
     },
     kAgreementFault},
    {"PreviewRefused",
     [](host::TBroker& b) {
         b.Answers(reqESignAgreementQuery).Record({{"fields", kFields}, {"signatures", kSignatures}});
         b.Answers(reqESignPreview).Refuses("预览失败");
     },
     "预览失败"},
    {"NoDocument", kDocumentOf(""), kDocumentFault},
    {"DocumentNotBase64", kDocumentOf("JVBERi0*xLjQ="), kDocumentFault},
};

// The empty prefix gives names such as SigningFault.FailsWithAWarning/NoDocument, so each case
// name must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(, SigningFault, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ElectronicSigning, AFailedSigningRequestIsTold) {
    AnswerSigning();
    // Queued answers are used up in order: the first Sign meets the failure, the second the
    // refusal.
    broker.Answers(reqESignSign).Fails(-1, "签署超时");
    broker.Answers(reqESignSign).Refuses("签署失败");
    EXPECT_FALSE(Sign());
    EXPECT_FALSE(Sign());
    EXPECT_THAT(Warnings(), ElementsAre("签署超时", "签署失败"));
    broker.Lacks(reqESignSign);
    EXPECT_FALSE(Sign());
    // The count stays at two, so a signing request that the broker lacks makes Sign fail without a
    // message.
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(ElectronicSigning, ADocumentThatCannotBeSavedIsNeverReplacedByAnOlderOne) {
    AnswerSigning();
    // A folder that already has the document's name makes writing the file fail.
    ASSERT_TRUE(CreateDirectoryW(Wide(Document()), nullptr));
    EXPECT_FALSE(Sign());
    EXPECT_THAT(Warnings(), ElementsAre("电子签约协议文件保存失败，无法签署！"));
    EXPECT_THAT(Shown("DLLShowFXInfo"), IsEmpty());
    EXPECT_FALSE(broker.Last(reqESignSign));
}

}  // namespace
