// The fixture for the duties after an extended login: each is linked into this program and called as the window calls
// it, on the example's account as the login left it.
#pragma once

#include "frame/core/uSingleton.h"
#include "host/libs/uParams.h"
#include "tests/support/uHostTest.h"

class DutyTest : public HostTest {
protected:
    explicit DutyTest(int cellId = kStockCellId) : HostTest("extended"), account(LoggedInAccount(cellId)) {}
    ~DutyTest() override { TSingletonList::FreeAllSingletons(); }

    // The texts of the boxes that had an owner window.
    TStringArray OwnedBoxes() const {
        TStringArray texts;
        for (const host::TEvent& box : transcript.Events("box"))
            if (box.Fields["owner"] == "yes") texts.push_back(box.Subject);
        return texts;
    }

    // The windows that one export of the host showed, in order: Shown("DLLShowFXInfo").
    std::vector<host::TEvent> Shown(const String& dialog) const {
        std::vector<host::TEvent> shown;
        for (const host::TEvent& box : transcript.Events("box"))
            if (box.Fields["dialog"] == dialog) shown.push_back(box);
        return shown;
    }

    // The functions of the host that the account opened, in order.
    TStringArray OpenedFunctions() const {
        TStringArray functions;
        for (const host::TEvent& call : transcript.Events("call", "OpenFunction"))
            functions.push_back(call.Fields["function"]);
        return functions;
    }

    const HWND owner = GetDesktopWindow();
    Intf<IAccount> account;
};
