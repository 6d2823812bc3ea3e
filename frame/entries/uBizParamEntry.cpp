#include "frame/entries/uBizParamEntry.h"

Intf<IAccountParam> GetSystemParam() {
    Intf<IAccountParam> param = BizParamEntry().AccountList().Try(&IAccountParamList::Find, "SystemParam");
    if (param) param->SetCellId(kSystemCellId);
    return param;
}
