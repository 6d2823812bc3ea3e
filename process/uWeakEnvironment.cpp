#include "process/uWeakEnvironment.h"

#include <cstdint>

#include "runtime/base/uException.h"
#include "runtime/base/uSystem.h"

// The probe's one instruction, which is one byte long.
extern "C" const char probeInstruction[] asm("login_probe_instruction");

namespace {

// The published guest interface of VMware.
constexpr uint32_t kBackdoorMagic = 0x564D5868;  // "VMXh"
constexpr uint32_t kBackdoorPort = 0x5658;
constexpr uint32_t kGetVersionCommand = 10;

// Outside a guest the port read faults, with a code that differs between systems. Stepping over it leaves the
// registers without the magic value.
LONG CALLBACK SkipProbeFault(EXCEPTION_POINTERS* fault) {
#ifdef _WIN64
    auto& instruction = fault->ContextRecord->Rip;
#else
    auto& instruction = fault->ContextRecord->Eip;
#endif
    if (instruction != reinterpret_cast<uintptr_t>(probeInstruction)) return EXCEPTION_CONTINUE_SEARCH;
    ++instruction;
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Never inlined or cloned, since the label may exist only once.
[[gnu::noipa]] uint32_t ReadBackdoor() {
    uint32_t magic = kBackdoorMagic, answer = 0, command = kGetVersionCommand, port = kBackdoorPort;
    asm volatile(".globl login_probe_instruction\nlogin_probe_instruction: inl %%dx, %%eax"
                 : "+a"(magic), "+b"(answer), "+c"(command), "+d"(port));
    return answer;
}

bool IsVirtualMachine() {
    void* const handler = AddVectoredExceptionHandler(TRUE, SkipProbeFault);
    if (!handler) return false;
    const Finally removeHandler([handler] { RemoveVectoredExceptionHandler(handler); });
    return ReadBackdoor() == kBackdoorMagic;
}

bool IsRemoteDesktop() { return EnvironmentVariable("SESSIONNAME").Contains("RDP-Tcp", Case::Ignore); }

}  // namespace

void CheckWeakEnvironment(TLoginState& state) {
    const TOptions system = SystemOptions();
    if (system.Text("NeedCheckWeakEnvir") != "2") return;

    const bool exitMode = system.IsOn("WeakHintOrExit");
    const auto report = [&](const char* hintKey, const char* exitKey) {
        state.Warn(system.Text(exitMode ? exitKey : hintKey));
        if (exitMode) TerminateProcess(GetCurrentProcess(), 0);
    };
    if (IsRemoteDesktop()) report("WeakEnvirHint0", "WeakEnvirHint1");
    if (IsVirtualMachine()) report("VMEnvirHint0", "VMEnvirHint1");
}
