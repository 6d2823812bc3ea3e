#include "forms/shared/uWindowChrome.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uUpdaterEntry.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr char kVersionPrefix[] = "版本：";
// Where the hint goes in each of the two cells of a plain user-type picture.
constexpr POINT kHintPositions[] = {{20, 5}, {110, 5}};

// A button's own picture for its state, or else the shared one with the button's hint written on it.
TBitmap ChoicePicture(const TSpeedButton& button, bool chosen) {
    TBitmap picture = LoadParamPicture(button.Name() + (chosen ? "_Select.bmp" : "_UnSelect.bmp"));
    if (!picture.IsEmpty()) return picture;
    picture = LoadParamPicture(chosen ? "Select.bmp" : "UnSelect.bmp");
    if (picture.IsEmpty()) return picture;
    for (const POINT at : kHintPositions) picture.Canvas().TextOut(at.x, at.y, button.Hint(), button.Font());
    return picture;
}

void DragWindow(TForm& form, WPARAM moveCommand) {
    ReleaseCapture();
    form.Perform(WM_SYSCOMMAND, moveCommand);
}

}  // namespace

TBitmap LoadParamPicture(const String& name) {
    const String file = SystemConst().ParamPath() + name;
    try {
        return FileExists(file) ? TBitmap::FromFile(file) : TBitmap();
    } catch (const EInvalidGraphic&) {
        return {};
    }
}

TBitmap LoadBackground(const TOptions& options, const String& name) {
    const String file = SystemConst().ParamPath() + name;
    // A value of blanks asks for no check; any other is compared as it stands.
    const String digest = options.Text("BKMD5");
    if (digest.Trimmed().IsEmpty() || !FileExists(file)) return LoadParamPicture(name);
    return SameText(SecurityEntry().LoadMD5().Try(&IHash::HashFile, file), digest) ? LoadParamPicture(name) : TBitmap();
}

void ApplyWindowRegion(TForm& form, const TOptions& options) {
    form.SetRoundCorners(options.Number("RoundRectRgnP5", 0), options.Number("RoundRectRgnP6", 0));
}

bool LoadButtonPicture(TBitBtn& button, const String& suffix) {
    TBitmap picture = LoadParamPicture(button.Name() + suffix + ".bmp");
    if (picture.IsEmpty()) return false;
    button.SetGlyph(std::move(picture));
    return true;
}

void LoadPanelGlyphs(const TWinControl& panel) {
    for (TControl* control : panel.Controls()) {
        if (auto* button = dynamic_cast<TBitBtn*>(control)) LoadButtonPicture(*button);
    }
}

void EnableHoverPicture(TBitBtn& button) {
    button.OnMouseEnter = [&button] { LoadButtonPicture(button, "_Mouse"); };
    button.OnMouseLeave = [&button] {
        if (LoadButtonPicture(button)) button.SetNumGlyphs(1);
    };
}

void MarkChosenButton(const TWinControl& panel, TSpeedButton& chosen) {
    chosen.SetDown(true);
    if (!FileExists(SystemConst().ParamPath() + "Select.bmp")) return;
    for (TControl* control : panel.Controls()) {
        auto* button = dynamic_cast<TSpeedButton*>(control);
        if (!button) continue;
        button->SetGlyph(ChoicePicture(*button, button == &chosen));
        button->SetCaption(button->Glyph().IsEmpty() ? button->Hint() : String());
    }
}

void EnableDragging(std::initializer_list<TControl*> handles, WPARAM moveCommand) {
    for (TControl* handle : handles) {
        handle->OnMouseDown = [handle, moveCommand](TMouseButton button, POINT) {
            if (button == mbLeft) DragWindow(*handle->Form(), moveCommand);
        };
    }
}

void OpenLink(const String& target) {
    if (!target.IsEmpty()) ShellOpen("Open", target);
}

String GetVersionCaption() {
    const String version = UpdaterEntry().UpdateVer();
    const String stampFile = SystemConst().AppPath() + kVersionStampFile;
    if (!FileExists(stampFile)) return kVersionPrefix + version;
    const auto stamp = GetFileVersion(stampFile);
    return stamp ? kVersionPrefix + version + "." + IntToStr(static_cast<uint32_t>(*stamp)) : version;
}
