#include "host/libs/uSkin.h"

#include <set>

#include "frame/intf/uFormIntf.h"
#include "frame/intf/uServiceIntf.h"
#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"

namespace host {
namespace {

struct TSkinnedWindows : std::set<HWND> {};

class TSkin : public TInterfacedObject<ISkin> {
public:
    uint8_t GetActive() override { return SystemParam()->GetParamValue("SkinActive") == "1"; }
    void SkinWindow(HWND window) override { Session<TSkinnedWindows>().insert(window); }
    void LoadSkin(const String& name) override { RecordCall("LoadSkin", {{"name", name}}); }
};

void WINAPI SkinInft(Intf<ISkin>& skin) { skin = MakeIntf<TSkin>(); }
HOST_EXPORT("SkinInft", SkinInft);

// Every control keeps its own look.
int WINAPI SkinCtl(TControl*) { return 0; }
HOST_EXPORT("SkinCtl", SkinCtl);

}  // namespace

bool IsSkinned(HWND window) { return Session<TSkinnedWindows>().contains(window); }

}  // namespace host
