// A text without a window.
#pragma once

#include "runtime/ui/uControl.h"

enum TTextLayout : int { tlTop, tlCenter, tlBottom };

class TLabel : public TControl {
public:
    TLabel() : TControl(0, 12) {}

    // On at first: the size follows the text. A right-justified label keeps its right edge, a wrapping one its width.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool Transparent() const { return FTransparent; }  // on at first
    void SetTransparent(bool value);

    const TProperty* FindProperty(const String& name) const override;

protected:
    void Paint(const TCanvas& canvas) override;
    void Loaded() override { FitText(); }
    void TextChanged() override { Adjust(); }
    void LookChanged() override { Adjust(); }

private:
    UINT TextFormat() const;
    void Adjust();
    void FitText();

    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = true;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
};
