// The masked account edit, as a login window's other parts hear of its changes.
#include "forms/shared/uAccountEdit.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/ui/uStdControls.h"
#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"

namespace {

class TfrmAccount : public TForm {
public:
    TfrmAccount() {
        SetName("frmAccount");
        SetBounds(100, 100, 240, 120);
        Add<TComboBox>("cbAccount").SetBounds(10, 10, 200, 20);
        Add<TEdit>("edtAccount").SetBounds(10, 40, 200, 20);
        // Keeps the last two characters and puts a star for each one before them: "123" shows as
        // "*23", while "12" and "1" show unchanged. The max stops the star count from going below
        // zero for an account of fewer than two characters.
        Edit.emplace(Get<TEdit>("edtAccount"), Get<TComboBox>("cbAccount"), [](const String& account) {
            return String(std::max(account.Length() - 2, 0), '*') + account.Right(2);
        });
    }

    std::optional<TAccountEdit> Edit;
};

TEST(AccountEdit, EachChangeIsToldOnceWithTheWholeAccountAlreadyKept) {
    TDriver driver;
    const auto form = CreateForm<TfrmAccount>();
    TStringArray told;
    // Reads the kept account and the shown text inside the notice itself, so a notice sent before
    // either was updated would record an old value in its pair.
    form->Edit->OnAccountChange = [&] {
        told.push_back(form->Edit->Text() + "|" + form->Get<TEdit>("edtAccount").Text());
    };
    driver.Run([&] { form->ShowModal(); },
               [&] {
                   driver.TypeInto("edtAccount", "123");
                   driver.Press(VK_BACK);
                   form->Edit->SetText("99");
                   form->Edit->SetText("99");  // no change, nothing told
                   // Draws the same account again, which is no change: the expected list still
                   // ends with the single "99|99".
                   form->Edit->Redisplay();
                   form->SetModalResult(mrOk);
                   driver.WaitForReturn();
               });
    EXPECT_EQ(told, (TStringArray{"1|1", "12|12", "123|*23", "12|12", "99|99"}));
}

}  // namespace
