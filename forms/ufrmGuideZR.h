// The page that introduces the host's fund transfer after a stock login.
#pragma once

// Opens it beside the host, for the current account. The application owns the window.
void ShowGuidePage();
