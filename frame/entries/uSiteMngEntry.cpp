#include "frame/entries/uSiteMngEntry.h"

#include "runtime/ui/uForm.h"

namespace {

void ShowModal(TFormClass formClass) {
    if (const std::unique_ptr<TForm> form = formClass ? formClass() : nullptr) form->ShowModal();
}

}  // namespace

void TSiteMngEntry::CommunictionServerSet() const { ShowModal(Call(api::CommunictionServerSet, TFormClass{})); }

void TSiteMngEntry::DoSiteMng() const { ShowModal(Call(api::DoSiteMng, TFormClass{})); }

void TSiteMngEntry::SiteSpeedTest() const {
    ShowModal(reinterpret_cast<TFormClass>(RunEntrySpec(String(DLLFileName()) + "," + api::SiteSpeedTest.Name)));
}
