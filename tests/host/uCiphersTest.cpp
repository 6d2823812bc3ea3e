// The host's ciphers and digests, against published test vectors.
#include "host/libs/uCiphers.h"

#include "frame/intf/uHostExports.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"

namespace {

using namespace host;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Ciphers = HostTest;

template <class I>
Intf<I> Load(const TStdcallExport<void(Intf<I>&)>& description) {
    Intf<I> object;
    Resolve(GetModuleHandleW(Wide(kBizContnrLibrary)), description)(object);
    return object;
}

TEST_F(Ciphers, DigestsOfTextsAndFilesMatchTheirStandards) {
    const String file = AppFolder() + "digest.txt";
    ASSERT_TRUE(WriteFileBytes(file, "abc"));
    EXPECT_EQ(Load(api::LoadMD5)->HashString(""), "D41D8CD98F00B204E9800998ECF8427E");           // RFC 1321
    EXPECT_EQ(Load(api::LoadMD5)->HashFile(file), "900150983CD24FB0D6963F7D28E17F72");           // RFC 1321
    EXPECT_EQ(Load(api::LoadSHA1)->HashFile(file), "A9993E364706816ABA3E25717850C26C9CD0D89D");  // RFC 3174
    EXPECT_EQ(Load(api::LoadCRC32)->GetStrCRC("123456789"), "CBF43926");
    EXPECT_EQ(Load(api::LoadCRC32)->GetFileCRC32(file), "352441C2");
    DeleteFile(file);
    EXPECT_EQ(Load(api::LoadCRC32)->GetFileCRC(file), "");
}

TEST_F(Ciphers, BlockCiphersMatchTheirStandards) {
    // NIST SP 800-38A, F.1.1, followed by a block of padding.
    Set(kMemoryKeySetting, "2b7e151628aed2a6abf7158809cf4f3c");
    const String block = "\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a";
    EXPECT_EQ(Load(api::LoadAESECB)->Encrypt(block).Left(32), "3AD77BB40D7A3660A89ECAF32466EF97");

    const Intf<IBlowFish> blowfish = Load(api::LoadBlowFish);
    EXPECT_EQ(blowfish->Encrypt("BLOWFISH"), "");
    blowfish->SetKey("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(blowfish->Encrypt("BLOWFISH").Left(16), "324ED0FEF413A203");
    EXPECT_EQ(blowfish->Decrypt(blowfish->Encrypt("会员")), "会员");
}

TEST_F(Ciphers, EachKeyOpensItsOwnTextsOnly) {
    for (const String& plain : {String(), String("0123456789abcdef"), String("密\0码", 5)}) {
        EXPECT_EQ(MemoryCipher()->Decrypt(MemoryCipher()->Encrypt(plain)), plain);
        EXPECT_EQ(Load(api::LoadAES)->Decrypt(AutoLoginCipher()->Encrypt(plain)), plain);
    }
    EXPECT_NE(DecryptSentPassword(AutoLoginCipher()->Encrypt(kPassword)), kPassword);
    const String cipher = MemoryCipher()->Encrypt(kPassword);
    for (const String& damaged : {String(), cipher.Mid(1), cipher.Mid(2), "ZZ" + cipher.Mid(2), String(32, '0')}) {
        EXPECT_EQ(MemoryCipher()->Decrypt(damaged), "");
    }
}

TEST_F(Ciphers, ThereIsNoKeyButTheSetting) {
    Set(kMemoryKeySetting, "");
    EXPECT_THAT(MemoryCipher, ThrowsMessage<Exception>(HasSubstr(kMemoryKeySetting)));
}

}  // namespace
