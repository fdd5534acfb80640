#pragma once
// The print window's working half: the two bet lists and their views, the settings stores the
// window reads and writes, and the loading of bet files into the lists. The print window
// (TfrmLotBillPrinter) adds the province, lottery and printer choices and the thermal printer.

#include "FileBaseForm.h"
#include "PrintChoices.h"
#include "PrintJobs.h"
#include "unt_Share_LotteryPrint.h"

#include <QStringList>

#include <memory>

namespace Ui {
class frmLotBillPrinter;
}
class QSpinBox;
class QTableView;
class TBetListModel;
class TDbUserIni;
class TDbUserIniFile;

class TfrmBaseVerArora : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseVerArora(QWidget *parent = nullptr);
    ~TfrmBaseVerArora() override;

    // The slots, in their order.
    virtual void FillLists() = 0;
    virtual void LoadUserChoices() = 0;
    virtual void SaveUserChoices() = 0;
    // After every change of the lists: the layout record again, the print marks cleared, both
    // views refilled, the ticket tabs' ranges and totals set.
    virtual void RefreshLists();
    // Of the lottery combo's text when Name is empty.
    virtual int GameKindOf(const QString &name = QString()) = 0;
    virtual void GetLotteryInfo(TPrintLotteryInfo &info) = 0;
    virtual void GetBillInfo(TLBillInfo &info) = 0;
    virtual void PausePrint() {}
    virtual void CancelPrint() {}

    // Reads one bet file with the reader of Info's game kind into Singles and Multiples; False
    // when the name is empty or the file does not exist or cannot be read. What the user should
    // hear of the file (its read error, lines a reader could not read) goes to Notes.
    bool LoadBetFile(const TPrintLotteryInfo &info, const QString &fileName, bool refresh, int filterIndex,
                     QStringList *notes = nullptr);
    // Every file of Names (one per line) added together; files that give nothing are skipped.
    // The notes of all files are shown in one warning once the lists are shown.
    void LoadBetFiles(const QString &names, int filterIndex);
    // The bets of List in View (numbered from 1), on its first row.
    void ShowBetList(const QStringList &list, QTableView *view);
    // The bets of both lists into FileName, one a line: the single bets, then the multiple bets.
    // Raises FileIO::EFileError when it cannot be written; the file is then left as it was.
    bool SaveBetLists(const QString &fileName);

    QStringList Singles;
    QStringList Multiples;
    // The bets and ticket pages printed from each list since it was last filled.
    TPrintMarks SingleMarks;
    TPrintMarks MultipleMarks;
    TPrintLotteryInfo LotteryInfo;
    // The layout record of the ticket chosen, read again (GetBillInfo) before each use.
    TLBillInfo BillInfo;
    QString LoadedFileName;

    static const QString &NoBetReadText(); // the status after a load that gave no bet
    // The warning after a load that left something out: each file's name and its notes.
    static QString NotReadText(const QStringList &notes);

protected:
    void ShowStatus(const QString &text);
    // The range edits are usable exactly while their radio button is chosen.
    void rdbPrintAllClick();
    TBetListModel &ModelOf(const QTableView *view) const;
    // A range edit's bounds (1 to Maximum) and value; a list without bets leaves it at 0.
    static void SetRange(QSpinBox *edit, int maximum, int value);

    std::unique_ptr<Ui::frmLotBillPrinter> ui;
    std::unique_ptr<TDbUserIni> PrtSettings;
    std::unique_ptr<TDbUserIniFile> WindowSettings;
    std::unique_ptr<TDbUserIniFile> BillLayout;

    TBetListModel *m_singleModel = nullptr;
    TBetListModel *m_multipleModel = nullptr;

private:
    class QLabel *m_status = nullptr;
};
