// The fixture for the duties after an extended login, which are linked into this program and called directly on the
// example's logged-in account.
#pragma once

#include "frame/core/uSingleton.h"
#include "tests/support/uHostTest.h"

class DutyTest : public HostTest {
protected:
    DutyTest() : HostTest("extended") {}
    ~DutyTest() override { TSingletonList::FreeAllSingletons(); }

    // The texts of the boxes that had an owner window.
    TStringArray OwnedBoxes() const {
        TStringArray texts;
        for (const host::TEvent& box : transcript.Events("box"))
            if (box.Fields["owner"] == "yes") texts.push_back(box.Subject);
        return texts;
    }

    const HWND owner = GetDesktopWindow();
    const Intf<IAccount> account = LoggedInAccount();
};
