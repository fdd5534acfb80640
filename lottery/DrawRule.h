#pragma once
// The one check of a draw against its lottery's rule, used by every path that writes draws: the
// downloaded draws, the draw record files and the draws typed in the records window.

#include "LotteryRecords.h"

#include <QString>

// Seven digits: the year and the draw number.
bool IsIssueText(const QString &Issue);

// Empty when Base and Special (both trimmed by the caller) form a draw of Rule, otherwise the
// reason as a sentence for the user. A draw has KjBaseCodeCount base numbers and
// KjSpecCodeCount special numbers, each two digits within CodeMin..CodeMax, one blank between
// them, the base numbers ascending without repeats. An empty Base is an issue not drawn yet,
// which has no special number either. CheckSpecial false leaves Special out of the check (the
// import that does not take special numbers).
QString ValidateDraw(const TLotBaseRule &Rule, const QString &Base, const QString &Special, bool CheckSpecial = true);
