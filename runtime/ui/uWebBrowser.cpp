#include "runtime/ui/uWebBrowser.h"

#include "runtime/ui/uActiveX.h"
#include "runtime/ui/uForm.h"

// These need the Win32 declarations before them.
#include <exdisp.h>
#include <exdispid.h>

namespace {

// Positions among the arguments of the control's events.
constexpr size_t kAddressArgument = 1;
constexpr size_t kCancelArgument = 4;

const TLayoutClass<TWebBrowser> kWebBrowserClass("TWebBrowser");

void RaiseNavigateError(TWebBrowser& browser, const String& address, VARIANT& answer) {
    bool cancel = false;
    Fire(browser.OnNavigateError, address, cancel);
    if (cancel && answer.vt == (VT_BOOL | VT_BYREF)) *answer.pboolVal = VARIANT_TRUE;
}

void RaiseEvent(TWebBrowser& browser, DISPID event, std::span<VARIANT> arguments) {
    if (arguments.size() <= kAddressArgument) return;
    const TBusyScope busy(browser.Form());
    const auto address = [&] { return VariantText(arguments[kAddressArgument]); };
    if (event == DISPID_NAVIGATECOMPLETE2) {
        Fire(browser.OnNavigateComplete2, address());
    } else if (event == DISPID_DOCUMENTCOMPLETE) {
        Fire(browser.OnDocumentComplete, address());
    } else if (event == DISPID_NAVIGATEERROR && arguments.size() > kCancelArgument) {
        RaiseNavigateError(browser, address(), arguments[kCancelArgument]);
    }
}

TAutoObject DocumentOf(const TActiveXHost* host) { return host ? host->Object()["Document"] : TAutoObject(); }

}  // namespace

TWebBrowser::TWebBrowser() : TWinControl(300, 150) { SetColor(clWindow); }

TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::Navigate(const String& address) {
    FAddress = address;
    // A hidden view loads its page too: it may be waiting for that in order to appear.
    if (HandleAllocated()) {
        OpenAddress();
    } else if (Form()) {
        Handle();
    }
}

void TWebBrowser::OpenAddress() {
    if (FAddress.IsEmpty()) return;
    if (!FHost) {
        FHost = std::make_unique<TActiveXHost>(CLSID_WebBrowser, Handle(), DIID_DWebBrowserEvents2,
                                               std::bind_front(RaiseEvent, std::ref(*this)));
        FHost->Object().Put("Silent", true);  // a page's faults must not put boxes in front of the login
    }
    FHost->Object().Call("Navigate", {FAddress});
}

bool TWebBrowser::ExecScript(const String& code, const String& language) {
    return DocumentOf(FHost.get())["parentWindow"].Call("execScript", {code, language});
}

bool TWebBrowser::SetBodyStyle(const String& property, const String& value) {
    return DocumentOf(FHost.get())["body"]["style"].Put(property, value);
}

void TWebBrowser::CreateHandle() {
    TWinControl::CreateHandle();
    OpenAddress();
}

void TWebBrowser::DestroyHandle() {
    FHost.reset();
    TWinControl::DestroyHandle();
}

void TWebBrowser::WndProc(TMessage& message) {
    if (message.Msg == WM_SIZE && FHost) FHost->FitToWindow();
    TWinControl::WndProc(message);
}
