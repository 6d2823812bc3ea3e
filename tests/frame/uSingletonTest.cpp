// The singleton registry and the thread pool: who lives how long.
#include "frame/core/uSingleton.h"

#include <atomic>
#include <future>

#include "frame/core/uThreadPool.h"
#include "tests/support/uHostTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr DWORD kOvertakingTimeMs = 100;

TStringArray history;
bool refuseCreation = false;

template <class T>
T* Get() {
    return &TSingletonList::GetInstance<T>();
}

}  // namespace

// The registry orders by class name, so these stand outside any namespace, as the module's singletons do.
struct TZebra : TSingleton {
    TZebra() {
        if (refuseCreation) throw Exception("refused");
        Sleep(kOvertakingTimeMs);
    }
    void AfterCreate() override { history.push_back("+zebra"); }
    ~TZebra() override { history.push_back("-zebra"); }
};

struct Tmeerkat : TSingleton {
    ~Tmeerkat() override {
        history.push_back("-meerkat");
        Get<TZebra>();
    }
};

struct TAardvarkCub : TSingleton {
    ~TAardvarkCub() override { history.push_back("-aardvark"); }
};

namespace {

class Registry : public testing::Test {
protected:
    ~Registry() override {
        refuseCreation = false;
        TSingletonList::FreeAllSingletons();
        history.clear();
    }
};

TEST_F(Registry, FreesByDescendingNameAndAlsoWhatDestructorsAskFor) {
    Get<Tmeerkat>();
    Get<TZebra>();
    Get<TAardvarkCub>();
    history.clear();
    TSingletonList::FreeAllSingletons();
    TSingletonList::FreeAllSingletons();
    EXPECT_THAT(history, ElementsAre("-zebra", "-meerkat", "+zebra", "-zebra", "-aardvark"));
}

TEST_F(Registry, ALookupAfterFreeingMakesAFreshInstance) {
    TSingletonList::RemoveInstance<TZebra>();
    Get<TZebra>();
    TSingletonList::RemoveInstance<TZebra>();
    Get<TZebra>();
    TSingletonList::FreeAllSingletons();
    Get<TZebra>();
    EXPECT_THAT(history, ElementsAre("+zebra", "-zebra", "+zebra", "-zebra", "+zebra"));
}

TEST_F(Registry, TwoThreadsGetOneInstanceEvenAfterAFailedCreation) {
    refuseCreation = true;
    EXPECT_THROW(Get<TZebra>(), Exception);
    EXPECT_THAT(history, IsEmpty());

    refuseCreation = false;
    auto other = std::async(std::launch::async, Get<TZebra>);
    const TZebra* mine = Get<TZebra>();
    EXPECT_EQ(mine, other.get());
    EXPECT_THAT(history, ElementsAre("+zebra"));
}

TEST(ThreadPool, WaitingOutlastsEveryItemAndItsContext) {
    const auto context = std::make_shared<std::atomic<DWORD>>(0);
    QueueLongWorkItem(nullptr);
    QueueLongWorkItem([context] { throw Exception("dropped"); });
    QueueLongWorkItem([context] {
        Sleep(kOvertakingTimeMs);
        *context = GetCurrentThreadId();
    });
    WaitForWorkItems();
    EXPECT_NE(*context, 0u);
    EXPECT_NE(*context, GetCurrentThreadId());
    EXPECT_EQ(context.use_count(), 1);
}

}  // namespace
