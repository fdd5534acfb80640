#pragma once
#include "Session.h"

TSession &AppSession();
// Back to the values at program start (for tests and a fresh main window).
void ResetLotteryVars();
