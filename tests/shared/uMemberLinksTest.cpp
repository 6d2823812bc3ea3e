// The member-link record as the extended window writes it and the member window reads it.
#include "forms/shared/uMemberLinks.h"
#include "frame/core/uSingleton.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "tests/support/uHostTest.h"

namespace {

constexpr char kMember[] = "8800009";

class MemberLinks : public HostTest {
protected:
    ~MemberLinks() override { TSingletonList::FreeAllSingletons(); }

    // Opens the record anew on each call, so it sees what was last kept. "closed" means that the
    // member password did not open it, an empty text that it opened but holds no link for the
    // account.
    static String PasswordOf(const String& account, const String& memberPassword = "Member.1") {
        const auto links = TMemberLinks::Open(kMember, memberPassword);
        return links ? links->PasswordOf(account) : "closed";
    }

    static Intf<INamedAccount> Entry() { return host::SystemParam()->GetMemberLinkList()->Find(kMember); }
};

TEST_F(MemberLinks, WhatIsKeptOpensByTheWholeAccountWithTheSameMemberPassword) {
    // The third pair repeats the first account with another password, so it has to replace that
    // link. "123" is also the tail of "99123", which would mix the two up if accounts were
    // compared by their ends.
    for (const auto& [account, password] : {std::pair{"99123", "Trade.1"}, {"123", "Other.2"}, {"99123", "Trade.3"}})
        ASSERT_TRUE(KeepMemberLink(kMember, "Member.1", account, password));
    EXPECT_EQ(PasswordOf("99123"), "Trade.3");
    EXPECT_EQ(PasswordOf("123"), "Other.2");
    EXPECT_EQ(PasswordOf("23"), "");
    EXPECT_EQ(PasswordOf("99123", "Member.2"), "closed");
    EXPECT_FALSE(TMemberLinks::Open("8800008", "Member.1"));

    // One link for each account, each followed by a semicolon, in the file too.
    const String text = Entry()->GetText();
    // The replaced link has kept its place at the front; had it moved to the end, the text would
    // start with "123,".
    EXPECT_TRUE(text.StartsWith("99123,") && text.EndsWith(";")) << text.CStr();
    // Two links, each closed by a semicolon, split into three parts, the last one empty. A second
    // link for "99123" would make four.
    EXPECT_EQ(text.Split(";").size(), 3u) << text.CStr();
    EXPECT_TRUE(ReadFileBytes(host::ParamFolder() + host::kUserFile).value_or("").Contains(text));
}

TEST_F(MemberLinks, AnotherMemberPasswordStartsTheLinksAfresh) {
    ASSERT_TRUE(KeepMemberLink(kMember, "Member.1", "111", "Trade.1"));
    ASSERT_TRUE(KeepMemberLink(kMember, "Member.2", "222", "Trade.2"));
    EXPECT_EQ(PasswordOf("111", "Member.2"), "");
    EXPECT_EQ(PasswordOf("222", "Member.2"), "Trade.2");
    // The record now answers to the second member password alone.
    EXPECT_EQ(PasswordOf("222"), "closed");

    // The digest is compared in any case.
    Entry()->SetCheck(Entry()->GetCheck().Lower());
    EXPECT_EQ(PasswordOf("222", "Member.2"), "Trade.2");
}

TEST_F(MemberLinks, NothingIsKeptThatCouldNotBeReadBack) {
    struct TCase {
        const char* Member;
        const char* Account;
    };
    // A comma ends the account within a link and a semicolon ends the link, so an account holding
    // either would be read back as something else.
    for (const TCase& each : {TCase{"", "111"}, {kMember, ""}, {kMember, "1,2"}, {kMember, "1;2"}})
        EXPECT_FALSE(KeepMemberLink(each.Member, "Member.1", each.Account, "Trade.1")) << each.Account;
    host::Withhold(kSecurityLibrary);
    EXPECT_FALSE(KeepMemberLink(kMember, "Member.1", "111", "Trade.1"));
    // Counts after all the refusals above, so it also shows that none of them left an empty entry
    // behind.
    EXPECT_EQ(host::SystemParam()->GetMemberLinkList()->GetCount(), 0);
}

}  // namespace
