// The GUI-design library, a tool for testers. The module loads it itself, on first use; without it nothing happens.
#pragma once

#include "frame/core/uSingleton.h"
#include "frame/intf/uFormIntf.h"
#include "runtime/base/uSystem.h"

class TGUIDesignEntry : public TSingleton {
public:
    TGUIDesignEntry();

    static void GUIDesign(TForm& form);  // opens the layout designer
    static void GUISave(TForm& form, const String& fileName, const String& layoutId);

    static String LibraryFile();

private:
    static HMODULE Module() { return TSingletonList::GetInstance<TGUIDesignEntry>().FLibrary.Handle(); }

    TLibrary FLibrary;
};
