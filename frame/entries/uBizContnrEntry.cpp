#include "frame/entries/uBizContnrEntry.h"

#include "frame/core/uContainer.h"
#include "runtime/ui/uForm.h"

TBizContnrEntry::~TBizContnrEntry() { TSingletonList::RemoveInstance<TContnrCompList>(); }

TForm* TBizContnrEntry::BizForm() const { return dynamic_cast<TForm*>(FindControl(BizHWND())); }

Intf<IBizContnr> TBizContnrEntry::BizContnrIntf() const { return dynamic_cast<IBizContnr*>(BizForm()); }
