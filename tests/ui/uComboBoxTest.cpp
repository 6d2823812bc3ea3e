#include <gmock/gmock.h>

#include "tests/support/uDriver.h"
#include "tests/support/uPrinters.h"
#include "tests/ui/ufrmSampler.h"

namespace {

TEST(ComboBoxes, TypingIntoAnEditableOneChangesItsText) {
    TDriver driver;
    const auto form = CreateForm<TfrmSampler>();
    TComboBox& combo = form->cbMember;
    TStringArray changes;
    combo.OnChange = [&] { changes.push_back(combo.Text()); };
    form->Show();

    combo.SetText({});
    driver.TypeInto("cbMember", "ab");
    EXPECT_EQ(combo.Text(), "ab");
    EXPECT_THAT(changes, testing::ElementsAre("a", "ab"));
    EXPECT_EQ(combo.ItemIndex(), TComboBox::kNoItem);
}

}  // namespace
