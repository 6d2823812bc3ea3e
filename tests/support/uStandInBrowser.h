// Takes the place of the system's web-browser control, which holds no document under Wine.
#pragma once

#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"
#include "runtime/base/uSystem.h"

// Every web view that first navigates while this lives gets a stand-in. An event goes to the views whose last address
// contains `address`.
class TStandInBrowser {
public:
    TStandInBrowser();
    TStandInBrowser(const TStandInBrowser&) = delete;
    TStandInBrowser& operator=(const TStandInBrowser&) = delete;
    ~TStandInBrowser();

    // What the views were told, in order: "Navigate(a.htm)", "Document.body.style.borderStyle=none".
    const TStringArray& Calls() const;

    void CompletePage(const String& address);  // gives it a document, and raises both completion events
    bool FailPage(const String& address);      // answers whether the error page was cancelled

private:
    class TFactory;

    TComScope FCom;
    Intf<TFactory> FFactory;
    DWORD FRegistration = 0;
};
