#pragma once
// The single-match (北京单场) ticket: the bet line's play, pass type, multiplier and for every match
// its number (made up of the number boxes, by their place in the list) and options. The footer adds
// the bet-file name and the bet's summary under the id line.

#include "MatchTicketPrint.h"
#include "qzDcCode.h"

class TPrintBjDC : public TMatchPrintType
{
public:
    bool PrintMultiple(int index, int position) override;
    void PrintFooterLine(const QString &line, const QString &contact) override;

private:
    qzDcCode::RDcCode m_code;
};
