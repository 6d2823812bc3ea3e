// What the first login window starts beside itself: the connection warm-up on the thread pool.
#include <atomic>

#include "forms/shared/uStartUp.h"
#include "frame/core/uSingleton.h"
#include "frame/core/uThreadPool.h"
#include "host/libs/uCertificates.h"
#include "runtime/base/uFiles.h"
#include "tests/support/uHostTest.h"

namespace {

class StartUp : public HostTest {
protected:
    ~StartUp() override {
        WaitForWorkItems();
        TSingletonList::FreeAllSingletons();
    }
};

// The certificate reads the settings that the window goes on reading while the warm-up runs, so the window's thread
// makes it before it queues the work item.
TEST_F(StartUp, TheWarmUpsCertificateIsMadeBeforeItIsQueued) {
    WriteFileBytes(host::AppFolder() + kFirmCertLibrary,
                   *ReadFileBytes(host::AppFolder() + "plugins\\" + kFirmCertLibrary));
    host::Certificates().FirmKeyPassword = "firm";
    std::atomic<DWORD> askedOn = 0;
    transcript.OnRecord = [&](const host::TEvent& event) {
        if (event.Subject == "getCertinfo") askedOn = GetCurrentThreadId();
    };
    QueueConnectionWarmUp();
    WaitForWorkItems();
    transcript.OnRecord = nullptr;

    EXPECT_EQ(askedOn, GetCurrentThreadId());
    const auto warmUps = transcript.Events("connect", "test");
    ASSERT_EQ(warmUps.size(), 1u);
    EXPECT_EQ(warmUps[0].Fields["certificate"], host::AppFolder() + "Cert\\cert.pem");
}

}  // namespace
