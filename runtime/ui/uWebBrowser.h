// A web view: the system's web-browser control. Where the system has no HTML engine it stays blank.
#pragma once

#include <functional>
#include <memory>

#include "runtime/ui/uWinControl.h"

class TActiveXHost;

// The system's control is loaded only once there is both an address and a window.
class TWebBrowser : public TWinControl {
public:
    TWebBrowser();
    ~TWebBrowser() override;

    void Navigate(const String& address);               // a web address or the name of a file
    const String& Address() const { return FAddress; }  // the last one given to Navigate

    // Both answer false while there is no document, or when it refuses.
    bool ExecScript(const String& code, const String& language = "JavaScript");
    bool SetBodyStyle(const String& property, const String& value);  // by its scripting name: "borderStyle"

    // Each runs for the page and for every frame in it.
    std::function<void(const String& address)> OnNavigateComplete2;
    std::function<void(const String& address)> OnDocumentComplete;
    std::function<void(const String& address, bool& cancel)> OnNavigateError;  // cancel keeps the error page away

protected:
    void CreateHandle() override;
    void DestroyHandle() override;
    void WndProc(TMessage& message) override;

private:
    void OpenAddress();

    String FAddress;
    std::unique_ptr<TActiveXHost> FHost;
};
