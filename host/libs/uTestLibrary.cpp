// The test library, whose one export a tester runs from the extended login window.
#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uTranscript.h"

namespace host {
namespace {

int WINAPI DoTest() {
    RecordCall("DoTest");
    return 1;
}

}  // namespace

HOST_EXPORT_API(DoTest);

}  // namespace host
