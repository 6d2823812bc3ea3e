// The dialog in which the user chooses one of the certificates on a USB key.
#pragma once

#include <optional>
#include <span>

#include "frame/intf/uGlobalStruct.h"

class TForm;

// The index of the chosen certificate; nothing when the user cancels. The list ends at the first one without
// identifier.
std::optional<int> PickCertificate(TForm& owner, std::span<const TCertContext> certs);
