#include "runtime/base/uSystem.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <set>

#include "runtime/base/uException.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uInterface.h"
#include "tests/support/uPrinters.h"

namespace {

TEST(System, AQuotedTextArrivesAsOneArgument) {
    for (const String text : {"", "a b", "a\" /evil \"", "C:\\dir\\", "a\\\\\"b", "乗", "乗\" x"}) {
        int count = 0;
        wchar_t** words = CommandLineToArgvW(Wide("program " + QuoteArgument(text) + " last"), &count);
        const Finally release([words] { LocalFree(words); });
        ASSERT_EQ(count, 3) << text;
        EXPECT_EQ(FromWide(words[1]), text);
    }
}

TEST(System, ALibraryIsLoadedByFullPathAndFreedWithItsOwner) {
    const String folder = ExtractFilePath(ModuleFileName(GetModuleHandleW(L"kernel32.dll")));
    EXPECT_FALSE(TLibrary("cabinet.dll"));
    TLibrary owner;
    owner = TLibrary(folder + "cabinet.dll");
    EXPECT_EQ(ModuleOfAddress(reinterpret_cast<void*>(owner.Find<void()>("FDICreate"))), owner.Handle());
    EXPECT_TRUE(GetModuleHandleW(L"cabinet.dll"));
    owner = TLibrary();
    EXPECT_FALSE(GetModuleHandleW(L"cabinet.dll"));
}

TEST(System, RandomCoversExactlyItsRange) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Random(3));
    EXPECT_EQ(seen, (std::set{0, 1, 2}));
    EXPECT_EQ(Random(0), 0);
}

TEST(System, AFailedCallIsReportedWithItsError) {
    EXPECT_FALSE(StartProgram("C:\\no-such-program.exe", SW_HIDE));
    try {
        SetLastError(ERROR_ACCESS_DENIED);
        RaiseLastOSError("打开");
    } catch (const EOSError&) {
        const String message = CurrentExceptionMessage();
        EXPECT_TRUE(message.StartsWith("打开: ") && message.EndsWith("(5)")) << message;
    }
}

struct IAnimal : IUnknown {
    INTERFACE_ID(IUnknown, "00000001-0000-0000-C000-0000000000aa");
};
struct IDog : IAnimal {
    INTERFACE_ID(IAnimal, "00000001-0000-0000-C000-0000000000ab");
};
struct INamed : IUnknown {
    INTERFACE_ID(IUnknown, "00000001-0000-0000-C000-0000000000ac");
};

class TDog : public TInterfacedObject<INamed, IDog> {
public:
    explicit TDog(bool& destroyed) : FDestroyed(destroyed) {}
    ~TDog() override { FDestroyed = true; }

private:
    bool& FDestroyed;
};

TEST(Interface, AnObjectAnswersItsInterfacesAndGoesWithTheLastReference) {
    bool destroyed = false;
    Intf<INamed> named = MakeIntf<TDog>(destroyed);
    Intf<IAnimal> animal = named.As<IAnimal>();
    ASSERT_TRUE(animal);
    EXPECT_EQ(animal.As<IUnknown>(), named.As<IUnknown>());
    EXPECT_FALSE(animal.As<IClassFactory>());
    named = nullptr;
    EXPECT_FALSE(destroyed);
    animal = nullptr;
    EXPECT_TRUE(destroyed);
}

}  // namespace
