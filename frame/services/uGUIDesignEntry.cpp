#include "frame/services/uGUIDesignEntry.h"

#include "frame/core/uSystemConst.h"
#include "frame/intf/uHostExports.h"
#include "frame/intf/uLibraryNames.h"

TGUIDesignEntry::TGUIDesignEntry() : FLibrary(LibraryFile()) {}

String TGUIDesignEntry::LibraryFile() { return SystemConst().AppPath() + kGUIDesignLibrary; }

void TGUIDesignEntry::GUIDesign(TForm& form) {
    if (const auto design = Resolve(Module(), api::GUIDesign)) design(&form);
}

void TGUIDesignEntry::GUISave(TForm& form, const String& fileName, const String& layoutId) {
    if (const auto save = Resolve(Module(), api::GUISave)) save(&form, fileName, layoutId);
}
