// The check codes of the login windows: four digits in a picture, of which only the encrypted form is kept.
#include "forms/shared/uCheckCode.h"
#include "frame/core/uSingleton.h"
#include "host/libs/uCiphers.h"
#include "runtime/base/uConvert.h"
#include "tests/support/uHostTest.h"

namespace {

class CheckCode : public HostTest {
protected:
    ~CheckCode() override { TSingletonList::FreeAllSingletons(); }
};

TEST_F(CheckCode, OnlyTheGuestsMayHoldAFour) {
    for (const bool keepFours : {false, true}) {
        SCOPED_TRACE(keepFours);
        TCheckCode code;
        TImage image;
        bool sawFour = false;
        for (int i = 0; i < 200; ++i) {
            code.Renew(image, {.KeepFours = keepFours});
            const String shown = host::MemoryCipher()->Decrypt(code.Cipher());
            ASSERT_EQ(shown.Length(), 4);
            EXPECT_GE(StrToInt(shown), 1001);
            EXPECT_TRUE(code.Matches(shown));
            sawFour = sawFour || shown.Contains("4");
        }
        EXPECT_EQ(sawFour, keepFours);
    }
}

}  // namespace
