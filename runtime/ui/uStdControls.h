// All the plain controls, for the header of a form.
#pragma once

#include "runtime/ui/uButtons.h"
#include "runtime/ui/uComboBox.h"
#include "runtime/ui/uEdit.h"
#include "runtime/ui/uImage.h"
#include "runtime/ui/uLabel.h"
#include "runtime/ui/uPanels.h"
#include "runtime/ui/uProgressBar.h"
#include "runtime/ui/uTabControl.h"
#include "runtime/ui/uTimer.h"
