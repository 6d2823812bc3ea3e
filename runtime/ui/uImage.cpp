#include "runtime/ui/uImage.h"

#include "runtime/ui/uLayout.h"

namespace {

const TLayoutClass<TImage> kImageClass("TImage");

}  // namespace

TBitmap DecodeEmbeddedPicture(const String& bytes) {
    if (bytes.StartsWith("BM")) return TBitmap::FromBytes(bytes);
    RegisterJpegFormat();
    return TBitmap::FromBytes(bytes, "jpg");
}

void TImage::SetPicture(TBitmap picture) {
    FPicture = std::move(picture);
    Invalidate();
}

void TImage::LoadPicture(const String& bytes) { SetPicture(DecodeEmbeddedPicture(bytes)); }

TCanvas TImage::Canvas() {
    if (FPicture.IsEmpty()) FPicture = TBitmap(Width(), Height());
    Invalidate();  // the repaint comes after the caller has drawn
    return FPicture.Canvas();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    Invalidate();
}

void TImage::Paint(const TCanvas& canvas) { canvas.StretchDraw(FStretch ? ClientRect() : FPicture.Bounds(), FPicture); }

const TProperty* TImage::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        PublishedPicture<&TImage::LoadPicture>("Picture"),
        Published<&TImage::Stretch, &TImage::SetStretch>("Stretch"),
    };
    return FindIn(kProperties, name, TControl::FindProperty(name));
}
