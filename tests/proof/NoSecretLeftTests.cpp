// A password typed into either login window leaves no copy in the process, whether the broker refused it or took it
// and the host has freed the account: neither in GBK nor in UTF-16, nor a prefix of it long enough to matter.
#include "tests/formex/uExWindowTest.h"
#include "tests/forms/uStandardWindowTest.h"
#include "tests/proof/uMemoryScan.h"

using testing::IsEmpty;

namespace {

constexpr auto kMaskedPassword = TMaskedSecret::Mask("Vq7Kx3Mz9W");
constexpr auto kMaskedMistyped = TMaskedSecret::Mask("Hd4Rt8Yp2J");
// A prefix of this many characters counts as a copy.
constexpr int kShortestCopy = 6;
// Of a sending form, whose first characters the heap may have written over, so does any piece of this many. The
// search looks for the pieces that start at every kSendingPieceStep-th character: a piece of at least
// kShortestSendingCopy + kSendingPieceStep - 1 characters holds one of them wherever it starts.
constexpr int kShortestSendingCopy = 16;
constexpr int kSendingPieceStep = 4;

void ExpectNoCopyLeft(const char* what, const TMaskedSecret& secret) {
    for (const TSecretCopy& copy : FindSecretCopies(secret, kShortestCopy))
        ADD_FAILURE() << what << ": " << DescribeSecretCopy(copy);
}

// Tells of the copies of the first piece that it finds.
void ExpectNoSendingFormLeft(const char* what, const TMaskedSecret& form) {
    ASSERT_GE(form.Length(), kShortestSendingCopy) << what;
    for (int from = 0; from + kShortestSendingCopy <= form.Length(); from += kSendingPieceStep) {
        const std::vector<TSecretCopy> copies = FindSecretCopies(form, kShortestSendingCopy, from);
        for (const TSecretCopy& copy : copies) ADD_FAILURE() << what << ": " << DescribeSecretCopy(copy);
        if (!copies.empty()) return;
    }
}

// With keys, so that a secret edit's holder empties too.
void ClearEdit(TDriver& driver, const String& editName) {
    driver.Click(editName);
    driver.Press(VK_END);
    for (int left = driver.Get(editName).Text().Length(); left > 0; --left) driver.Press(VK_BACK);
}

// A character at a time, as a person types, with a slip that is taken back halfway.
void TypeSecret(TDriver& driver, const String& editName, const TMaskedSecret& secret) {
    ClearEdit(driver, editName);
    for (int i = 0; i < secret.Length(); ++i) {
        if (i == secret.Length() / 2) {
            driver.Type("x");
            driver.Press(VK_BACK);
        }
        driver.Type(String(1, secret.At(i)));
    }
}

// What the host does with its own copies once the login is over: the broker forgets the passwords and the requests,
// which hold the account, and every account is freed.
void ForgetTheLogin() {
    host::Broker().FindAccount(kAccountNo)->Password = String();
    host::Broker().FindAccount(kAccountNo)->CommPassword = String();
    host::Broker().ForgetRequests();
    const Intf<IAccountMgr> accounts = host::Accounts();
    while (accounts->GetCount() > 0) accounts->FreeAccount(accounts->GetAccount(0));
}

// Types a password that the broker refuses, then the right one. While the window holds a typed password, only its
// holder's cipher and masks are anywhere; the broker learns the right password only then, as it must check it.
void LogInTyping(TDriver& driver, const std::function<String()>& shownCode) {
    const TMaskedSecret mistyped(kMaskedMistyped), password(kMaskedPassword);
    const auto submit = [&] {
        ClearEdit(driver, "edtSecurity");
        driver.Type(shownCode());
        driver.Click("btnLogin");
    };
    driver.TypeInto("edtAccount", kAccountNo);
    TypeSecret(driver, "edtPassword", mistyped);
    driver.Settle();
    ExpectNoCopyLeft("the password being typed", mistyped);
    host::Broker().FindAccount(kAccountNo)->Password = password.Plain();
    submit();
    driver.WaitFor("the refusal", [] { return host::User().Saw(host::kWrongPasswordText); });
    TypeSecret(driver, "edtPassword", password);
    submit();
    driver.WaitForReturn();
}

// The search itself: it finds what lies in memory, and the masked pattern that it looks for is no copy.
TEST(SecretScan, FindsAPlantedCopyInEitherForm) {
    const TMaskedSecret password(kMaskedPassword);
    std::vector<char> gbk(password.Length());
    std::vector<wchar_t> utf16(kShortestCopy);
    for (int i = 0; i < password.Length(); ++i) gbk[i] = password.At(i);
    for (int i = 0; i < kShortestCopy; ++i) utf16[i] = password.At(i);

    const std::vector<TSecretCopy> copies = FindSecretCopies(password, kShortestCopy);
    SecureZeroMemory(gbk.data(), gbk.size());
    SecureZeroMemory(utf16.data(), utf16.size() * sizeof(wchar_t));
    const auto found = [&](const void* address, int step) {
        return std::ranges::any_of(
            copies, [&](const TSecretCopy& copy) { return copy.Address == address && copy.Step == step; });
    };
    EXPECT_TRUE(found(gbk.data(), 1));
    EXPECT_TRUE(found(utf16.data(), 2));
    EXPECT_THAT(FindSecretCopies(password, kShortestCopy), IsEmpty());
}

class StandardWindowSecret : public StandardWindowTest {};

TEST_F(StandardWindowSecret, RefusedAndAcceptedPasswordsLeaveNoCopy) {
    const TLoginReturn returned = Converse([&] { LogInTyping(driver, [&] { return ShownCheckCode(); }); });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    ForgetTheLogin();
    ExpectNoCopyLeft("the refused password", TMaskedSecret(kMaskedMistyped));
    ExpectNoCopyLeft("the password that logged in", TMaskedSecret(kMaskedPassword));
}

class ExWindowSecret : public ExWindowTest {};

TEST_F(ExWindowSecret, RefusedAndAcceptedPasswordsLeaveNoCopy) {
    const TLoginReturn returned = Converse([&] { LogInTyping(driver, [&] { return ShownCheckCode(); }); });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    ForgetTheLogin();
    ExpectNoCopyLeft("the refused password", TMaskedSecret(kMaskedMistyped));
    ExpectNoCopyLeft("the password that logged in", TMaskedSecret(kMaskedPassword));
}

class BackLoginSecret : public ModuleTest {};

// The host hands the secrets over in fields of a record that is passed by value. The copy in the call's own frame
// outlives the call, unless the module wipes it. What the password library made of them for sending goes the same way.
TEST_F(BackLoginSecret, ThePasswordAndTheSecondOneLeaveNoCopy) {
    const TMaskedSecret password(kMaskedPassword), second(kMaskedMistyped);
    host::Broker().FindAccount(kAccountNo)->Password = password.Plain();
    host::Broker().FindAccount(kAccountNo)->CommPassword = second.Plain();
    TLoginResult result{};
    TBackLoginArgs args{.BranchNo = kStockCellId, .SecType = stComm, .Res = &result};
    FillField(args.FundAccount, kAccountNo);
    for (int i = 0; i < password.Length(); ++i) args.Password[i] = password.At(i);
    for (int i = 0; i < second.Length(); ++i) args.CommPassword[i] = second.At(i);
    ASSERT_EQ(Export(api::BackLogin)(args), 1) << transcript.Text().CStr();
    const auto sentForm = [](const char* field) { return TMaskedSecret(host::Broker().Last(reqTradeLogin)[field]); };
    const TMaskedSecret sentPassword = sentForm("password"), sentSecond = sentForm("second_password");

    SecureZeroMemory(&args, sizeof args);
    ForgetTheLogin();
    ExpectNoCopyLeft("the password", password);
    ExpectNoCopyLeft("the second password", second);
    ExpectNoSendingFormLeft("the password's sending form", sentPassword);
    ExpectNoSendingFormLeft("the second password's sending form", sentSecond);
}

}  // namespace
