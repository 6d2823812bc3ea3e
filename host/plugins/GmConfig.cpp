// The national-cryptography configuration library of the reference host: the range of the accounts that take part,
// from the host's script.
#include <type_traits>

#include "frame/intf/uHostExports.h"
#include "host/libs/uGmScript.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace {

constexpr int kBoundSize = 11;

}  // namespace

extern "C" __declspec(dllexport) int GmConfigInit(const char* server, char* beginOut, char* endOut) {
    host::RecordCall("GmConfigInit", {{"server", server}});
    const host::TGmScript& script = host::GmScript();
    if (!script.RangeKnown) return 0;
    FillField(std::span(beginOut, kBoundSize), script.RangeBegin);
    FillField(std::span(endOut, kBoundSize), script.RangeEnd);
    return 1;
}

static_assert(std::is_same_v<decltype(GmConfigInit), decltype(api::GmConfigInit)::Function>);
