#include "ChosenBetFile.h"

#include "AppGlobals.h"
#include "BusyCursor.h"
#include "FileIO.h"
#include "Session.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "unt_ShareFunc.h"

namespace {

// Runs Read under the busy cursor; its failure is told after the cursor is back.
template <class Read>
bool ReadTelling(const Read &read)
{
    QString why;
    {
        TBusyCursor busy;
        try {
            why = read();
        } catch (const FileIO::EFileError &e) {
            // The reader's own text names the file and what is wrong with it.
            why = TChipResult::OpenFailedText(e.Message());
        }
    }
    if (why.isEmpty())
        return true;
    TShareFunc::ShowWarning(why);
    return false;
}

} // namespace

bool ReadChosenBetFile(const QString &fileName, QStringList &list, bool numbered)
{
    QStringList read;
    if (!ReadTelling([&] {
            // Another lottery's bets never join this one's.
            const QString other = TChipResult::OtherLotteryText(fileName, AppSession().Lottery, dmLottery);
            if (other.isEmpty())
                TVqmResult::LoadResultList(fileName, read, numbered, AppSession().Lottery);
            return other;
        }))
        return false;
    list += read;
    return true;
}

bool ReadChosenTextLines(const QString &fileName, QStringList &lines)
{
    return ReadTelling([&] {
        lines = TextCodec::SplitLines(FileIO::ReadText(fileName));
        return QString();
    });
}
