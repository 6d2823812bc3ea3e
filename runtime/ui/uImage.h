// A picture without a window.
#pragma once

#include "runtime/ui/uControl.h"

class TImage : public TControl {
public:
    TImage() : TControl(100, 100) {}

    const TBitmap& Picture() const { return FPicture; }
    void SetPicture(TBitmap picture);
    // For drawing into the picture, which is made white and as large as the control if there is none yet.
    TCanvas Canvas();
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);

    const TProperty* FindProperty(const String& name) const override;

protected:
    void Paint(const TCanvas& canvas) override;

private:
    void LoadPicture(const String& bytes);

    TBitmap FPicture;
    bool FStretch = false;
};

// A picture that a layout names: a BMP or a JPEG file, told apart by its first bytes. Throws EInvalidGraphic.
TBitmap DecodeEmbeddedPicture(const String& bytes);
