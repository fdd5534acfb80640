#pragma once
// The print window's choice tables and lookups: which provinces and lotteries a caller's code
// offers, the game kind and single-bet length of a lottery name, the lottery's record in the
// lottery list, the ticket layout of a province and lottery, which desktop printers are offered,
// and which bet-file reader a game kind uses.

#include <QString>
#include <QStringList>

class TDbUserIniFile;

// The chosen lottery: its name as the lottery list shows it, the three numbers of its lottery-list
// entry, the fourth number that lotteries with a second zone give (its highest number), and the
// length of one single bet's text. The print jobs check the bets against the numbers.
struct TPrintLotteryInfo {
    QString Name;
    int Values[3] = {0, 0, 0};
    int SecondHighest = 0;
    int SingleLength = 0;
};

// The length of the text of one single bet of a lottery by its name; 20 when no rule fits.
int DsLengthOfLottery(const QString &name);
// The sections of the lottery list, in the store's order, one per line.
QString ProvinceNames(const TDbUserIniFile &lotteryList);
// The lottery names of one section of the lottery list, one per line.
QString LotteryNamesOfProvince(const TDbUserIniFile &lotteryList, const QString &section);

class TPrintChoices
{
public:
    TPrintChoices() = delete;

    static const QString &WholeCountry(); // "全国"

    // The provinces offered for a caller's lottery code. GroupPlayNote is set when the 3D bets
    // handed over hold group-play lines, which only two provinces' tickets take.
    static QStringList ProvincesOfCode(const QString &lotteryCode, const QString &betText,
                                       const TDbUserIniFile &lotteryList, bool *groupPlayNote = nullptr);
    static const QString &GroupPlayNoteText();
    // The lotteries offered for a caller's lottery code, play code and the chosen province.
    static QStringList LotteriesOfCode(const QString &lotteryCode, const QString &playCode, const QString &province,
                                       const TDbUserIniFile &lotteryList);
    // Codes whose window prints only multiple bets: the multiplier and the single-bet tab go.
    static bool MatchesOnly(const QString &lotteryCode);

    // 1 football pools, 2 goals, 3 two-zone lotto, 4 digit games, 5 金银彩, 6 3D, 7 竞彩足球,
    // 1001 北京单场, 1002 快中彩, 100 any other lottery.
    static int GameKindOf(const QString &name);

    // The lottery's record: its value in the province's section, else in "全国". Raises
    // std::invalid_argument when one of the first three parts, or a fourth, is not a whole number.
    static TPrintLotteryInfo LotteryInfoOf(const TDbUserIniFile &lotteryList, const QString &province,
                                           const QString &name);

    // The layout file name the layout index gives a province and lottery (empty when none). The
    // football pools' ticket changes with the first bet: a half-time/full-time bet (12 results)
    // or a nine-match bet ("#" or "*") is printed on its own ticket.
    static QString LayoutNameOf(const TDbUserIniFile &layoutIndex, const QString &province, const QString &lottery,
                                const QString &firstBet);

    // Desktop printers the window offers: not the thermal printer's own spooler queue, not
    // document writers, fax or OneNote.
    static bool IsPrinterListed(const QString &name);
    static const QString &ThermalPrinterCaption(); // "热敏纸彩票投注单打印机"

    // Reads one bet file with the reader of the game kind; False when the file does not exist or
    // cannot be read. Nothing raises: what the user should hear of (the file's read error, the
    // lines a reader could not read) is appended to Notes.
    static bool ReadBetFileOfKind(int gameKind, const QString &fileName, int singleLength, int filterIndex,
                                  QStringList &singles, QStringList &multiples, QStringList *notes = nullptr);
    // The file-name part of the last name of Names (lines), with its extension text taken out
    // wherever it occurs.
    static QString LoadedFileNameOf(const QString &names);
};
