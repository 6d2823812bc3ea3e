// What the first login window of a process starts beside itself.
#pragma once

// Starts the trading hall in the tray, if "TradeHallReg" names one that is installed.
void StartTradingHall();
// Opens and closes one local connection in the background, so that the first real one finds the network code loaded.
void QueueConnectionWarmUp();
