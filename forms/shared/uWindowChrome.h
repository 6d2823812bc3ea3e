// The dress of a login window: the broker's pictures, round corners, dragging, links and the version caption.
#pragma once

#include <initializer_list>

#include "frame/services/uOptions.h"
#include "runtime/ui/uButtons.h"

// A picture of the parameter folder. Empty when it is missing or damaged.
TBitmap LoadParamPicture(const String& name);
// Likewise, and empty when "BKMD5" names another digest than the file has.
TBitmap LoadBackground(const TOptions& options, const String& name = "BK.bmp");
void ApplyWindowRegion(TForm& form, const TOptions& options);

// Gives a button the picture that is called its name + suffix + ".bmp". False when there is none.
bool LoadButtonPicture(TBitBtn& button, const String& suffix = {});
void LoadPanelGlyphs(const TWinControl& panel);
// Swaps the button's picture for its "_Mouse" one while the mouse is over it.
void EnableHoverPicture(TBitBtn& button);
// Shows which of the panel's speed buttons is chosen, with the broker's pictures where there are any.
void MarkChosenButton(const TWinControl& panel, TSpeedButton& chosen);

// Lets the user move the form by each of these controls, with the system command that starts the move.
inline constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;
void EnableDragging(std::initializer_list<TControl*> handles, WPARAM moveCommand = kMoveByCaption);
// Opens a configured address or document, unless it is empty.
void OpenLink(const String& target);

String GetVersionCaption();
