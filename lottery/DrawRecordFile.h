#pragma once
// Draw record files, for exchanging and repairing draw histories by hand: a header line
// "[lottery name]" and one line per draw whose fields are separated by two blanks: issue, date
// (yyyy-mm-dd), result, special number, sales, then winners and prize of grades 1 to 3.
// The tail-digit file has the last digits of the result run together instead of the result and
// no special-number field. GBK text with CR LF line ends.

#include "dmLottery.h"

#include <QString>

class TDrawRecordFile
{
public:
    TDrawRecordFile() = delete;

    // Write the lottery's draws, oldest first, drawn or not, tell the user how many lines were
    // saved and return that count. Raise FileIO::EFileError and EDatabaseError.
    static int ExportRecords(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName);
    static int ExportTails(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName);

    // Insert the file's draws that are not in the database yet, in one transaction, and tell the
    // user the counts. Lines after a header naming a lottery go to that lottery; other lines go to
    // Lottery. Every draw is checked against its lottery's rule; lines that are not draws are
    // skipped and counted. The import without special numbers leaves ResultA2 empty.
    // Raise FileIO::EFileError and EDatabaseError.
    static TDrawImportResult ImportRecords(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName);
    static TDrawImportResult ImportRecordsNoSpecial(TdmLottery &Db, const TLotteryInfo &Lottery,
                                                    const QString &FileName);

private:
    static int Export(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName, bool Tails);
    static TDrawImportResult Import(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &FileName,
                                    bool WithSpecial);
};
