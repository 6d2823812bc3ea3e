#include "tests/support/uFiber.h"

#include "runtime/base/uException.h"

namespace {

constexpr SIZE_T kStackSize = 2 << 20;

}  // namespace

TFiber::TFiber(std::function<void()> routine)
    : FRoutine(std::move(routine)),
      FThread(ConvertThreadToFiber(nullptr)),
      FFiber(FThread ? CreateFiberEx(kStackSize, kStackSize, 0, Start, this) : nullptr) {
    if (!FFiber) RaiseLastOSError("Creating a fiber");
}

TFiber::~TFiber() {
    DeleteFiber(FFiber);
    ConvertFiberToThread();
}

void TFiber::Resume() {
    FRunning = true;
    SwitchToFiber(FFiber);
}

void TFiber::Suspend() {
    FRunning = false;
    SwitchToFiber(FThread);
}

void CALLBACK TFiber::Start(void* self) {
    auto& fiber = *static_cast<TFiber*>(self);
    fiber.FRoutine();
    fiber.FEnded = true;
    fiber.Suspend();  // returning would end the thread
}
