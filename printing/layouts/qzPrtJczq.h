#pragma once
// The jingcai (竞彩足球) ticket: a section per play and pass size; for every match its weekday, its
// number of that day (made up of the number boxes, keyed by value) and its options.

#include "MatchTicketPrint.h"
#include "qzJcCode.h"

class TPrintJczq : public TMatchPrintType
{
public:
    bool PrintMultiple(int index, int position) override;

private:
    qzJcCode::RJcCode m_code;
};
