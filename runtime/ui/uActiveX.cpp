#include "runtime/ui/uActiveX.h"

#include <algorithm>
#include <vector>

#include "runtime/base/uText.h"
#include "runtime/ui/uMessages.h"

namespace {

RECT ClientArea(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

template <class I>
HRESULT HandOut(std::type_identity_t<I>* object, I** result, HRESULT withoutObject = E_NOTIMPL) {
    *result = object;
    if (!object) return withoutObject;
    object->AddRef();
    return S_OK;
}

}  // namespace

TVariant::TVariant(const String& text) {
    Value.vt = VT_BSTR;
    Value.bstrVal = SysAllocString(Wide(text));
}

TVariant::TVariant(bool value) {
    Value.vt = VT_BOOL;
    Value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

String VariantText(const VARIANT& value) {
    TVariant text;
    if (FAILED(VariantChangeType(&text.Value, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return {};
    return FromWide({text.Value.bstrVal, SysStringLen(text.Value.bstrVal)});
}

TAutoObject TAutoObject::operator[](const String& property) const {
    TVariant result;
    const bool isObject = Invoke(property, DISPATCH_PROPERTYGET, {}, &result.Value) && result.Value.vt == VT_DISPATCH;
    return TAutoObject(isObject ? result.Value.pdispVal : nullptr);
}

bool TAutoObject::Put(const String& property, const TVariant& value) const {
    return Invoke(property, DISPATCH_PROPERTYPUT, {&value, 1}, nullptr);
}

bool TAutoObject::Call(const String& method, std::initializer_list<TVariant> arguments) const {
    TVariant result;
    return Invoke(method, DISPATCH_METHOD, arguments, &result.Value);
}

bool TAutoObject::Invoke(const String& name, WORD kind, std::span<const TVariant> arguments, VARIANT* result) const {
    Wide wideName(name);
    wchar_t* names = wideName.Data();
    DISPID member = DISPID_UNKNOWN;
    if (!FObject || FAILED(FObject->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member))) return false;

    std::vector<VARIANT> lastToFirst;
    for (const TVariant& argument : arguments) lastToFirst.insert(lastToFirst.begin(), argument.Value);
    DISPID newValue = DISPID_PROPERTYPUT;
    const bool isPut = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{lastToFirst.data(), isPut ? &newValue : nullptr, static_cast<UINT>(lastToFirst.size()),
                          isPut};
    return SUCCEEDED(
        FObject->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result, nullptr, nullptr));
}

// The control's container: a bare window, without menus, tool bars or a document of its own.
class TActiveXHost::TSite : public TInterfacedObject<IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame> {
public:
    explicit TSite(HWND window) : FWindow(window) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IOleWindow) return QueryInterface(IID_IOleInPlaceSite, object);
        if (iid == IID_IOleInPlaceUIWindow) return QueryInterface(IID_IOleInPlaceFrame, object);
        return TInterfacedObject::QueryInterface(iid, object);
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return HandOut(nullptr, moniker); }
    STDMETHODIMP GetContainer(IOleContainer** container) override { return HandOut(nullptr, container, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = FWindow;
        return S_OK;
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override {
        *document = nullptr;
        *position = *clip = ClientArea(FWindow);
        *info = {.cb = info->cb, .hwndFrame = GetAncestor(FWindow, GA_ROOT)};
        return HandOut(this, frame);
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

    // IOleInPlaceFrame
    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

private:
    HWND FWindow;
};

class TActiveXHost::TEventSink : public TInterfacedObject<IDispatch> {
public:
    TEventSink(REFIID events, TEventHandler handler) : FEvents(events), FHandler(std::move(handler)) {}

    void Disconnect() { FHandler = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        return TInterfacedObject::QueryInterface(iid == FEvents ? IID_IDispatch : iid, object);
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override { return HandOut(nullptr, info); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        if (!parameters) return E_POINTER;
        RunGuarded([&] {
            std::vector<VARIANT> arguments(parameters->rgvarg, parameters->rgvarg + parameters->cArgs);
            std::ranges::reverse(arguments);
            // A copy, since the handler may free the host.
            if (const TEventHandler handler = FHandler) handler(event, arguments);
        });
        return S_OK;
    }

private:
    IID FEvents;
    TEventHandler FHandler;
};

TActiveXHost::TActiveXHost(REFCLSID controlClass, HWND window, REFIID events, TEventHandler handler)
    : FWindow(window), FSink(MakeIntf<TEventSink>(events, std::move(handler))) {
    CoCreateInstance(controlClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                     reinterpret_cast<void**>(FControl.Put()));
    if (const auto embedded = FControl.As<IOleObject>()) {
        const auto site = MakeIntf<TSite>(window);
        const RECT area = ClientArea(window);
        embedded->SetClientSite(site.Get());
        embedded->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, window, &area);
    }
    const auto sources = FControl.As<IConnectionPointContainer>();
    if (sources && SUCCEEDED(sources->FindConnectionPoint(events, FEventSource.Put())))
        FEventSource->Advise(FSink.Get(), &FEventCookie);
}

TActiveXHost::~TActiveXHost() {
    FSink->Disconnect();
    if (FEventSource) FEventSource->Unadvise(FEventCookie);
    if (const auto embedded = FControl.As<IOleObject>()) {
        embedded->Close(OLECLOSE_NOSAVE);
        embedded->SetClientSite(nullptr);
    }
}

void TActiveXHost::FitToWindow() {
    const RECT area = ClientArea(FWindow);
    if (const auto active = FControl.As<IOleInPlaceObject>()) active->SetObjectRects(&area, &area);
}
