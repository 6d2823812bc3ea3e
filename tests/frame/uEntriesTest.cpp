// The entries, against libraries that are sound, missing or faulty.
#include <algorithm>

#include "frame/entries/uAutoTradeEntry.h"
#include "frame/entries/uBizParamEntry.h"
#include "frame/entries/uCertMngEntry.h"
#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uPassWordEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uTestEntry.h"
#include "frame/services/uEncodeInfoImp.h"
#include "frame/services/uRequest.h"
#include "host/libs/uAutoTrade.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uDebugLog.h"
#include "host/libs/uExport.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "tests/frame/uFrameTest.h"
#include "tests/proof/uMemoryScan.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using Entries = FrameTest;

// What the imitated libraries answer, true or not.
struct TClaim {
    int Result;
    int Length = 0;
    bool HasBlock = true;
    const char* Text = "ok";  // what the password library writes into its block
} claim;

intptr_t WINAPI Seven() { return 7; }
HOST_EXPORT("Seven", Seven);

intptr_t WINAPI LengthOf(const char* text) { return String(text).Length(); }
HOST_EXPORT("LengthOf", LengthOf);

// Also scribbles over the text that it was given. It writes its text in two halves, growing its block for the second
// behind another block, so that the block has to move.
int WINAPI FaultyEncrypt(int length, char* data, int& outLength, void*& outData, const TMemFuncs* memory) {
    std::fill_n(data, length, '\0');
    if (claim.HasBlock) {
        const auto size = static_cast<uint32_t>(strlen(claim.Text)), half = size / 2;
        void* const block = memory->Alloc(memory->Heap, half);
        void* const behind = memory->Alloc(memory->Heap, 1);
        std::copy_n(claim.Text, half, static_cast<char*>(block));
        outData = memory->ReAlloc(memory->Heap, block, size);
        std::copy_n(claim.Text + half, size - half, static_cast<char*>(outData) + half);
        memory->Free(memory->Heap, behind);
    }
    outLength = claim.Length;
    return claim.Result;
}
HOST_EXPORT("Encrypt", FaultyEncrypt);

int FaultyCreatePackage(intptr_t, const char*, char* buffer, int& length) {
    std::fill_n(buffer, length, 'p');
    length = claim.Length;
    return claim.Result;
}
HOST_EXPORT("QN_CreateSSOPkg", FaultyCreatePackage);

int FaultyGetCertContext(int, const char*, TCertContext* buffer, int capacity) {
    std::fill_n(buffer, capacity, TCertContext{.Identifier = "id"});
    return claim.Result;
}
HOST_EXPORT("QN_USB_GetCertContext", FaultyGetCertContext);

TEST_F(Entries, ALibraryIsLookedForAtEveryCall) {
    host::Withhold(kResLibrary);
    host::Withhold(kParamLibrary);
    EXPECT_EQ(LangText(txtWarning), "");
    EXPECT_FALSE(GetSystemParam());

    host::Withhold(kResLibrary, false);
    host::Withhold(kParamLibrary, false);
    EXPECT_EQ(LangText(txtWarning), "警告");
    EXPECT_EQ(GetSystemParam().Try(&IAccountParam::GetCellId), kSystemCellId);

    Imitate(kResLibrary);  // present, but without the export
    EXPECT_FALSE(GetLangEngin());
}

TEST_F(Entries, TheLogIsFetchedOnceInEachLifeOfTheRegistry) {
    host::Withhold(kDebugLibrary);
    WriteLog("unit", "lost");
    host::Withhold(kDebugLibrary, false);
    WriteLog("unit", "still lost");
    TSingletonList::FreeAllSingletons();
    WriteLog("unit", "kept");
    WriteLevelLog("too", llError, 0);
    EXPECT_THAT(host::DebugLog().Lines(), ElementsAre("unit: kept", "[Error] too"));
}

TEST_F(Entries, ACallMayBeWrittenAsAText) {
    Imitate("Own.dll");
    const std::pair<const char*, int> cases[] = {
        {"Own.dll,Seven", 7},
        {" Own.dll , Seven ", 7},
        {"Own.dll,LengthOf,\" a,b c \"", 5},
        {"Own.dll", 0},
        {"Own.dll,Eight", 0},
        {"Own.dll,LengthOf,a,b", 0},
        {"", 0},
        {"Other.dll,Seven", 0},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(TestEntry().RunEntrySpec(text), result) << text;
}

TEST_F(Entries, TheSecretHolderKeepsOnlyTheCipher) {
    const auto holder = MakeIntf<TEncodeInfo>();
    EXPECT_EQ(holder->GetEncodedText(), host::MemoryCipher()->Encrypt(""));
    holder->SetText(kPassword);
    EXPECT_EQ(holder->GetEncodedText(), host::MemoryCipher()->Encrypt(kPassword));
    EXPECT_EQ(holder->GetText(), kPassword);

    host::Withhold(kSecurityLibrary);
    const auto withoutCipher = MakeIntf<TEncodeInfo>();
    withoutCipher->SetText(kPassword);
    EXPECT_EQ(withoutCipher->GetText(), "");
    EXPECT_EQ(withoutCipher->GetEncodedText(), "");
}

// An object that is no request is asked for nothing but the interface, and let go.
TEST_F(Entries, AnItemWithoutTheInterfaceIsLetGoUnused) {
    broker.HandsOutBare(reqTradeLogin);
    EXPECT_FALSE(GetItemByID<ITradeLoginRequest>(reqTradeLogin));
    const TAnswer answer = TRequest<ITradeLoginRequest>(reqTradeLogin)
                               .For(LoggedInAccount())
                               .Fields({{"op_station", "here"}})
                               .Values({{"client_id", "80001234"}})
                               .Run();
    EXPECT_EQ(answer.Result, TAnswer::Outcome::Unavailable);
    EXPECT_FALSE(broker.Last(reqTradeLogin));
    EXPECT_THAT(Seen("call"), ElementsAre("ReleaseBareItem", "ReleaseBareItem"));
}

using BareItems = ModuleTest;

TEST_F(BareItems, ALoginWhoseRequestIsNoneFailsWithoutReachingTheBroker) {
    broker.HandsOutBare(reqTradeLogin);
    TLoginResult result{};
    TBackLoginArgs args{.BranchNo = kStockCellId, .Res = &result};
    FillField(args.FundAccount, kAccountNo);
    FillField(args.Password, kPassword);
    EXPECT_EQ(Export(api::BackLogin)(args), 0);
    EXPECT_FALSE(broker.Last(reqTradeLogin));
    EXPECT_FALSE(host::Accounts()->GetCurrentAccount().Try(&IAccount::IsLoggedIn));
    EXPECT_THAT(Seen("call"), Contains("ReleaseBareItem"));
}

TEST_F(Entries, CertificateManagementTakesTheDefaultOperationFromTheAccountsCell) {
    const Intf<IAccount> account = NewAccount(kStockCellId);
    const struct {
        int OpIndex;
        const char* Setting;
        int Passed;
    } cases[] = {{-1, "3", 3}, {-1, "", -1}, {-1, "three", -1}, {-2, "3", -2}, {0, "3", 0}};
    for (const auto& row : cases) {
        SetOnly(kStockCellId, "CertOpIndexDef", row.Setting);
        EXPECT_TRUE(CertMngEntry().DoCertMng(account, row.OpIndex, nullptr));
        const auto calls = transcript.Events("call", "DoCertMng");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().Fields["opIndex"], IntToStr(row.Passed)) << row.OpIndex << " " << row.Setting;
    }
}

TEST_F(Entries, AutomaticTradeIsStartedToCreateTheAccountsRun) {
    host::AutoTrade().FundAccounts = {kAccountNo};
    EXPECT_TRUE(StartAutoTrade(LoggedInAccount()));
    const auto starts = transcript.Events("call", "AutoTradeStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Fields["account"], kAccountNo);
    EXPECT_EQ(starts[0].Fields["create"], "1");
}

TEST_F(Entries, APasswordCanBeEncryptedTwiceAndNeverComesBackPlain) {
    const String password = kPassword;
    EXPECT_EQ(host::DecryptSentPassword(PassWordEntry().Encrypt(password)), kPassword);
    EXPECT_EQ(host::DecryptSentPassword(PassWordEntry().Encrypt(password)), kPassword);
    EXPECT_NE(PassWordEntry().Encrypt(""), "");
    host::Withhold(kPassWordLibrary);
    EXPECT_EQ(PassWordEntry().Encrypt(password), "");

    Imitate(kPassWordLibrary);
    // The library's block holds two bytes: a longer claim would send the heap behind them.
    const std::pair<TClaim, const char*> cases[] = {{{1, 2}, "ok"}, {{1, 1}, "o"}, {{1, 3}, ""},  {{1, 4096}, ""},
                                                    {{0, 2}, ""},   {{1, 0}, ""},  {{1, -2}, ""}, {{1, 2, false}, ""}};
    for (const auto& [claimed, cipher] : cases) {
        claim = claimed;
        EXPECT_EQ(PassWordEntry().Encrypt(password), cipher) << claim.Result << " " << claim.Length;
        EXPECT_EQ(password, kPassword);
    }
}

// A sending form is as good as the password to whoever holds the library's key. Neither the block that the library
// returns nor one that it moved away from may keep it.
TEST_F(Entries, NoFreedBlockKeepsTheSendingForm) {
    static constexpr int kLongestPieceLeft = 15;
    const auto expectNoneLeft = [](const char* library, const String& password) {
        String sent = PassWordEntry().Encrypt(password);
        ASSERT_GT(sent.Length(), kLongestPieceLeft) << library;
        const TMaskedSecret form(sent);
        sent = String();
        for (const TSecretCopy& copy : FindSecretInFreeBlocks(form, kLongestPieceLeft + 1))
            ADD_FAILURE() << library << ": " << DescribeSecretCopy(copy);
    };
    expectNoneLeft("the host's", kPassword);
    Imitate(kPassWordLibrary);
    claim = {.Result = 1, .Length = 64, .Text = "3F9C0A17D2E45B68C1A09E7F3B2D5C4E8A61F0D3C7B29E54A1D06F8B3C2E7A95"};
    expectNoneLeft("one that grows its block", kPassword);
}

TEST_F(Entries, APackageIsHeldToItsBuffer) {
    Imitate(kCertAccessLibrary);
    const std::pair<TClaim, int> cases[] = {{{0, 5}, 5}, {{0, 100000}, 8192}, {{0, -1}, 0}, {{1, 5}, 0}};
    for (const auto& [claimed, length] : cases) {
        claim = claimed;
        String package = "stale";
        EXPECT_EQ(QNCAEntry().QN_CreateSSOPkg(0, "text", package), claim.Result == 0);
        EXPECT_EQ(package, String(length, 'p')) << claim.Length;
    }
}

TEST_F(Entries, CertificateCountsAreHeldToTheirBuffers) {
    Imitate(kCertAccessLibrary);
    const struct {
        int Capacity, Claimed, Count, Total;
    } cases[] = {{16, 3, 3, 6}, {4, 99, 4, 8}, {99, 99, 16, 32}, {16, -1, -1, 0}, {-5, 3, 0, 0}};
    for (const auto& row : cases) {
        claim = {row.Claimed};
        TMultiCert certs[2];
        EXPECT_EQ(CertMngEntry().ReadUsbCertContexts("1", row.Capacity, certs), row.Total) << row.Capacity;
        EXPECT_EQ(int{certs[1].CertCount}, row.Count) << row.Capacity;
    }
}

}  // namespace
