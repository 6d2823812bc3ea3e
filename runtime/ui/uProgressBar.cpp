#include "runtime/ui/uProgressBar.h"

#include <algorithm>

#include "runtime/ui/uLayout.h"

#include <commctrl.h>

namespace {

const TLayoutClass<TProgressBar> kProgressBarClass("TProgressBar");

}  // namespace

void TProgressBar::SetPosition(int value) {
    FPosition = std::clamp(value, 0, kMax);
    if (HandleAllocated()) Perform(PBM_SETPOS, FPosition);
}

void TProgressBar::StepIt() { SetPosition(Step > kMax - FPosition ? FPosition - kMax + Step : FPosition + Step); }

void TProgressBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.NativeClass = PROGRESS_CLASSW;
}

void TProgressBar::CreateHandle() {
    TWinControl::CreateHandle();
    SetPosition(FPosition);
}

const TProperty* TProgressBar::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TProgressBar::Position, &TProgressBar::SetPosition>("Position"),
        Published<&TProgressBar::Step>("Step"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
