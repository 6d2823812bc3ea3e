// The one plain window that shows any dialog of the host to a person.
#pragma once

#include <vector>

#include "host/libs/uDialog.h"
#include "runtime/ui/uEdit.h"
#include "runtime/ui/uForm.h"

namespace host {

// From the top: lbText, edtPage, edtInput1 and on, chkAgree, lbObjection, btn1 and on. Its modal result is the id of
// the button, or mrCancel when it is closed.
class TfrmDialog : public TForm {
public:
    explicit TfrmDialog(TDialog dialog);

    const TDialog& Dialog() const { return FDialog; }  // with the inputs, once the user has agreed

protected:
    virtual void Agreed() {}

private:
    void AddText();
    void AddPage();
    void AddInputs();
    void AddCheckBox();
    void AddButtons();
    void Place(TControl& control, int height);
    void Agree();

    TDialog FDialog;
    int FContentWidth;
    int FNextTop;
    std::vector<TEdit*> FEdits;
};

}  // namespace host
