// The login kinds of the extended window: the row of kind buttons with their drawn glyphs, the kind of the next login,
// the trade and trading-hall backgrounds that go with it, and the switch between the trade and the hall inputs.
#pragma once

#include <array>
#include <vector>

#include "formex/uExSecurity.h"

struct TLoginKindControls {
    TSpeedButton& btnTrader;
    TSpeedButton& btnTraderAndHQ;
    TSpeedButton& btnHQ;
    TSpeedButton& btnApply;
    TSpeedButton& btnTraderHQ;
    TSpeedButton& btnHall;
    TBitBtn& btnMachineCodeManager;
    TImage& imageCheck;
    TEdit& edtAccount;
    TComboBox& cbHallAccount;
    TEdit& edtHallSecurity;
    TComboBox& cbSecType;
    // ShowHallControls: what the hall layout shows, and what it hides, in the order of their groups.
    std::vector<TControl*> HallInputs;       // lblHallAccount … lblHallWJPsw
    std::vector<TControl*> HallRemembering;  // cbHallRemberAccount, cbHallAccount, lblHallRemberAccount
    std::vector<TControl*> TradeInputs;      // lbCell … cbSecType
    std::vector<TControl*> TradeExtras;      // edtSecurity, cbRemberAccount … cbBusiness
};

// The table of the kind buttons is the window's: one extended window exists at a time, and a table of the process
// would outlive its buttons.
class TLoginKinds {
public:
    TLoginKinds(TExLogin& login, TForm& window, TExSecurity& security, const TLoginKindControls& controls);

    // Fills the table, and draws each button's hint into the four cells of the "Select" picture, in "LoginbtnColor"
    // and, in the last cell, "LoginbtnClickColor". With utTrader offered the buttons are hidden.
    void DrawKindButtonGlyphs();

    // Trade background "BK.bmp" (checked against "BKMD5"), whose size the client takes; hall background "BKHall.bmp".
    // Answers the trade picture's size, or nothing when there is none.
    std::optional<SIZE> LoadBackgrounds(const String& tradePicture);
    const TBitmap* CurrentBackground() const { return FCurBitmap; }  // stands for FCurBitmap; null for none

    // Takes any number: one outside the table presses no button.
    void SetUserType(int kind);
    // The button's kind becomes the login kind, with its background; a button outside the table changes nothing.
    void SelectUserTypeButton(TSpeedButton& button);
    TUserType FirstActiveSlotIndex() const;  // utNone when no button is down

    void btnTraderAndHQClick(TSpeedButton& sender);  // btnTrader, btnTraderAndHQ and btnTraderHQ
    void btnHallClick();
    // Only while btnHall is visible.
    void ShowHallControls(bool hall);

private:
    static constexpr int kKinds = 8;

    TExLogin& FLogin;
    TForm& FWindow;
    TExSecurity& FSecurity;
    TLoginKindControls FControls;
    std::array<TSpeedButton*, kKinds> FLoginKindButtons{};  // by TUserType; stands for LoginKindButtons
    TBitmap FBKBitmap;
    TBitmap FBKHallBitmap;
    const TBitmap* FCurBitmap = nullptr;
};
