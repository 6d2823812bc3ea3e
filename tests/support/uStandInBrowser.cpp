#include "tests/support/uStandInBrowser.h"

#include <memory>
#include <vector>

#include "runtime/base/uException.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uActiveX.h"

// These need the Win32 declarations before them.
#include <exdisp.h>
#include <exdispid.h>

namespace {

struct TPage {
    std::shared_ptr<TStringArray> Calls;
    String Address;
    bool HasDocument = false;
    Intf<IDispatch> Sink;

    void Raise(DISPID event, std::vector<VARIANT> lastArguments = {}) const {
        TVariant address(Address);
        VARIANT reference{};
        reference.vt = VT_VARIANT | VT_BYREF;
        reference.pvarVal = &address.Value;
        std::vector<VARIANT> lastToFirst(lastArguments.rbegin(), lastArguments.rend());
        lastToFirst.insert(lastToFirst.end(), {reference, VARIANT{}});
        DISPPARAMS parameters{lastToFirst.data(), nullptr, static_cast<UINT>(lastToFirst.size()), 0};
        if (const Intf<IDispatch> sink = Sink)
            sink->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    }
};

// The control, or any object reached from it: it knows every name and notes what is done with it.
class TRecorder : public TInterfacedObject<IDispatch, IConnectionPointContainer, IConnectionPoint> {
public:
    TRecorder(std::shared_ptr<TPage> page, String path) : FPage(std::move(page)), FPath(std::move(path)) {}

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* member) override {
        *member = static_cast<DISPID>(FNames.size());
        FNames.push_back(FromWide(*names));
        return S_OK;
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        const String name = FPath + FNames[member];
        TStringArray arguments;
        for (UINT i = parameters->cArgs; i > 0; --i) arguments.push_back(VariantText(parameters->rgvarg[i - 1]));
        if (kind == DISPATCH_PROPERTYGET) {
            result->vt = VT_DISPATCH;
            result->pdispVal = nullptr;
            if (!FPage->HasDocument) return S_OK;
            return MakeIntf<TRecorder>(FPage, name + ".")->QueryInterface(IID_IDispatch, &result->byref);
        }
        if (name == "Navigate") FPage->Address = arguments.front();
        const String list = Join(arguments, ", ");
        FPage->Calls->push_back(kind == DISPATCH_PROPERTYPUT ? name + "=" + list : name + "(" + list + ")");
        return S_OK;
    }

    STDMETHODIMP FindConnectionPoint(REFIID events, IConnectionPoint** point) override {
        if (events != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
        return QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD*) override {
        return sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(FPage->Sink.Put()));
    }
    STDMETHODIMP Unadvise(DWORD) override {
        FPage->Sink = nullptr;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    std::shared_ptr<TPage> FPage;
    String FPath;
    TStringArray FNames;
};

}  // namespace

class TStandInBrowser::TFactory : public TInterfacedObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** object) override {
        FPages.push_back(std::make_shared<TPage>(TPage{Calls}));
        return MakeIntf<TRecorder>(FPages.back(), "")->QueryInterface(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    std::vector<std::shared_ptr<TPage>> PagesAt(const String& address) const {
        auto pages = FPages;
        std::erase_if(pages, [&](const auto& page) { return !page->Address.Contains(address, Case::Ignore); });
        if (pages.empty()) throw Exception("No web view has navigated to " + address);
        return pages;
    }

    const std::shared_ptr<TStringArray> Calls = std::make_shared<TStringArray>();

private:
    std::vector<std::shared_ptr<TPage>> FPages;
};

TStandInBrowser::TStandInBrowser() : FFactory(MakeIntf<TFactory>()) {
    CoRegisterClassObject(CLSID_WebBrowser, FFactory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &FRegistration);
}

TStandInBrowser::~TStandInBrowser() { CoRevokeClassObject(FRegistration); }

const TStringArray& TStandInBrowser::Calls() const { return *FFactory->Calls; }

void TStandInBrowser::CompletePage(const String& address) {
    for (const auto& page : FFactory->PagesAt(address)) {
        page->HasDocument = true;
        page->Raise(DISPID_NAVIGATECOMPLETE2);
        page->Raise(DISPID_DOCUMENTCOMPLETE);
    }
}

bool TStandInBrowser::FailPage(const String& address) {
    VARIANT_BOOL cancelled = VARIANT_FALSE;
    const VARIANT frame{}, status{};
    VARIANT cancel{};
    cancel.vt = VT_BOOL | VT_BYREF;
    cancel.pboolVal = &cancelled;
    for (const auto& page : FFactory->PagesAt(address)) page->Raise(DISPID_NAVIGATEERROR, {frame, status, cancel});
    return cancelled != VARIANT_FALSE;
}
