#include "frame/core/uSystemConst.h"

#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uForm.h"

TSystemConst::TSystemConst() : FExeName(ModuleFileName()), FAppPath(ExtractFilePath(FExeName)) {}

bool TSystemConst::AppTerminated() const { return Application().Terminated(); }
String TSystemConst::AppName() const { return Application().Title(); }
HWND TSystemConst::AppHandle() const { return Application().Handle(); }

HWND TSystemConst::AppMainFormHandle() const {
    TForm* form = Application().MainForm();
    return form ? form->Handle() : nullptr;
}

const TFont* TSystemConst::AppFont() const {
    const TForm* form = Application().MainForm();
    return form ? &form->Font() : nullptr;
}

HFONT TSystemConst::SysFont() const {
    // Lives as long as the process, since windows of the host may go on using it.
    static const HFONT font = [] {
        LOGFONTW description{};
        const bool known = SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof description, &description, 0);
        return known ? CreateFontIndirectW(&description) : nullptr;
    }();
    return font;
}

String TSystemConst::Folder(const String& name) const {
    const String folder = FAppPath + name;
    ForceDirectories(folder);
    return folder;
}
