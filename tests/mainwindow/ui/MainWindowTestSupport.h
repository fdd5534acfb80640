#pragma once
// What the main window's tests share: the fixture draws, a shown window, the bets its result grid
// shows.

#include "BetFile.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "MainForm.h"
#include "TestSupport.h"
#include "FixtureDraws.h"
#include "VqmChip.h"
#include "dmLottery.h"
#include "qzDb.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>

#include <bit>
#include <functional>
#include <memory>

// The program folder's draw database (made from the built-in content when missing) gets the
// lotteries and draws of tests/fixtures/lottery/draws.sql. Empty, or the error.
inline QString AddFixtureDraws()
{
    CreateDatabaseWithoutHistory();
    TdmLottery db;
    return LoadFixtureDraws(db);
}

inline std::unique_ptr<TfrmMain> NewMainWindow()
{
    auto w = std::make_unique<TfrmMain>();
    w->show();
    return w;
}

// 全排列 of 01..12 (792 bets) into the current bet file, page 1 shown; false when the run did not
// give them.
inline bool BetAll12(TfrmMain *w)
{
    TVqmChip chip(AppSession(), SettingsDB);
    chip.Code = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12");
    chip.Method = QStringLiteral("全排列");
    chip.OutputFile = AppSession().WorkFiles[wfCurTZ];
    if (chip.Execute() != 792)
        return false;
    w->ShowResultPage(QString(), 1, true);
    return true;
}

// The bet count a bet file's header gives.
inline int BetFileRecordCount(const QString &file)
{
    return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData()).RecordCount;
}

// The bet texts of a bet file.
inline QStringList BetFileTexts(const QString &file)
{
    QStringList texts;
    TChipResult::ReadBinaryList(file, texts, false);
    return texts;
}

// A rule on one of BetAll12's bets, given as the set of its numbers (bit n - 1 for number n).
using TBet12Rule = std::function<bool(unsigned mask)>;

// How many of BetAll12's 792 bets Keeps keeps.
inline int KeptOf12(const TBet12Rule &keeps)
{
    int kept = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask)
        if (std::popcount(mask) == 7 && keeps(mask))
            ++kept;
    return kept;
}

// After a filter run over BetAll12's bets: empty when the current and removed bet files split them
// by Keeps, each bet once and in the file its own judgement gives; otherwise what is wrong.
inline QString SplitFault12(const TBet12Rule &keeps)
{
    const int kept = KeptOf12(keeps);
    const int current = BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]);
    const int removed = BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]);
    if (current != kept || removed != 792 - kept)
        return QStringLiteral("kept %1 and removed %2, the rule keeps %3").arg(current).arg(removed).arg(kept);
    const auto maskOfText = [](const QString &bet) {
        unsigned mask = 0;
        for (const QString &n : bet.split(u' '))
            mask |= 1u << (n.toInt() - 1);
        return mask;
    };
    const QStringList keptBets = BetFileTexts(AppSession().WorkFiles[wfCurTZ]);
    const QStringList removedBets = BetFileTexts(AppSession().WorkFiles[wfFltTZ]);
    for (const QString &bet : keptBets)
        if (!keeps(maskOfText(bet)))
            return QStringLiteral("kept ") + bet;
    for (const QString &bet : removedBets)
        if (keeps(maskOfText(bet)))
            return QStringLiteral("removed ") + bet;
    QStringList all = keptBets + removedBets;
    all.removeDuplicates();
    if (all.size() != 792)
        return QStringLiteral("%1 different bets").arg(all.size());
    return QString();
}

// The bet texts the result grid shows on its page in view, trimmed; the empty row of a grid
// without bets gives none.
inline QStringList GridPageBets(const QWidget *w)
{
    QStringList bets;
    const auto *grid = w->findChild<QTableWidget *>(QStringLiteral("lstResult"));
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem *item = grid->item(r, 1); item && !item->text().trimmed().isEmpty())
            bets << item->text().trimmed();
    return bets;
}

// Every bet the result grid shows, read from the grid as a user pages through it: "跳到" page 1,
// then "下页>>" up to the page count the page bar gives (none: the page in view). The page that
// was in view is shown again afterwards.
inline QStringList GridBetsOfEveryPage(QWidget *w)
{
    auto *page = w->findChild<QLineEdit *>(QStringLiteral("edtCurPage"));
    const QString inView = page->text();
    const int pages = w->findChild<QLabel *>(QStringLiteral("lblTotalPage"))->text().toInt();
    if (pages < 1)
        return GridPageBets(w);
    QStringList bets;
    page->setText(QStringLiteral("1"));
    w->findChild<QPushButton *>(QStringLiteral("btnGoPage"))->click();
    bets += GridPageBets(w);
    for (int p = 2; p <= pages; ++p) {
        w->findChild<QPushButton *>(QStringLiteral("btnNextPage"))->click();
        bets += GridPageBets(w);
    }
    page->setText(inView);
    if (!inView.isEmpty())
        w->findChild<QPushButton *>(QStringLiteral("btnGoPage"))->click();
    return bets;
}
