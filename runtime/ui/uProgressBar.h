// A progress bar from 0 to 100.
#pragma once

#include "runtime/ui/uWinControl.h"

class TProgressBar : public TWinControl {
public:
    static constexpr int kMax = 100;

    TProgressBar() : TWinControl(150, 16) {}

    int Position() const { return FPosition; }
    void SetPosition(int value);  // held to the range
    int Step = 10;
    void StepIt();  // starts again after the end

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;

private:
    int FPosition = 0;
};
