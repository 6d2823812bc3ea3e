// Panels: they group controls, and serve as flat buttons and bars.
#pragma once

#include "runtime/ui/uWinControl.h"

enum TBevel : int { bvNone, bvLowered, bvRaised, bvSpace };

// Flat at first, in its parent's colour, with its caption in the middle. SetFocus works on it.
class TPanel : public TWinControl {
public:
    TPanel() : TWinControl(185, 41) {}

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevel value);

    const TProperty* FindProperty(const String& name) const override;

protected:
    void Paint(const TCanvas& canvas) override;
    virtual void PaintBackground(const TCanvas& canvas);
    RECT AlignArea() const override;

private:
    TAlignment FAlignment = taCenter;
    TBevel FBevelOuter = bvNone;
};

// A panel that shows what its parent draws behind it.
class TTransPanel : public TPanel {
protected:
    void PaintBackground(const TCanvas& canvas) override;
};
