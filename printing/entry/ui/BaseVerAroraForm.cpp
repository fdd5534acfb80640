/*
 * Builds the shared part of the print window. It opens the per-user settings stores, sets up the
 * two bet tables over their models, and loads bet files into Singles and Multiples. LoadBetFiles
 * reads each file with LoadBetFile, collects what they give, and refreshes the views once with
 * RefreshLists. RefreshLists reads the ticket layout through GetBillInfo before it sizes the page
 * and bet ranges, so the subclass's layout decides how many pages are offered.
 */
#include "BaseVerAroraForm.h"
#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ui_LotBillPrinterForm.h"

#include "BetListModel.h"
#include "DbUserIni.h"
#include "FileIO.h"
#include "PrintJobStart.h"
#include "PrintLibBase.h"
#include "TextCodec.h"
#include "qzUtils.h"
#include "unt_ShareFunc.h"
#include "unt_Share_LotteryPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>

TfrmBaseVerArora::TfrmBaseVerArora(QWidget *parent)
    : TfrmFileBase(parent), ui(std::make_unique<Ui::frmLotBillPrinter>())
{
    // The per-user data folder with its user store; the current directory stays the host's.
    InitAppDataDir(QStringLiteral("kxv"));
    PrtSettings = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
    WindowSettings = PrtSettings->GetIniFile(QStringLiteral("LBPrint.ini"));

    ui->setupUi(this);
    TfrmPrintLibBase::ApplyLook(this);
    setWindowTitle(QStringLiteral("彩票投注单打印"));
    resize(760, 560);
    m_status = new QLabel(QStringLiteral("准备就绪"), this);
    m_status->setObjectName(QStringLiteral("stpChip"));
    ui->StatusBar1->addWidget(m_status, 1);

    m_singleModel = new TBetListModel(QStringLiteral(" 单式投注结果"), this);
    m_multipleModel = new TBetListModel(QStringLiteral(" 复式投注结果"), this);
    // Both tables get the same look: no row header, fixed row heights, the last column filling the
    // width.
    for (auto [view, model] : {std::pair{ui->lstDSResult, m_singleModel}, std::pair{ui->lstFSResult, m_multipleModel}}) {
        view->setModel(model);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setStretchLastSection(true);
    }
    // toggled fires for the button losing its check as well as the one taking it; either way all
    // three edit groups are set again.
    for (QRadioButton *button : {ui->rdbPrintAll, ui->rdbPrintFrom, ui->rdbPrintFromChip, ui->rdbPrintAllFS,
                                 ui->rdbPrintFsFrom})
        ConnectGuarded(button, &QRadioButton::toggled, this, [this] { rdbPrintAllClick(); });

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ConnectGuarded(help, &QShortcut::activated, this, [] { TfrmPrintLibBase::ShowChmTopic(0); });
}

TfrmBaseVerArora::~TfrmBaseVerArora()
{
    // The logical files go before the stores they belong to.
    BillLayout.reset();
    WindowSettings.reset();
    PrtSettings.reset();
}

const QString &TfrmBaseVerArora::NoBetReadText()
{
    static const QString text = QStringLiteral("没有读到投注");
    return text;
}

void TfrmBaseVerArora::ShowStatus(const QString &text)
{
    m_status->setText(text);
}

void TfrmBaseVerArora::SetRange(QSpinBox *edit, int maximum, int value)
{
    // The range is set before the value, so the value is clamped to the new bounds. Maximum 5
    // gives 1 to 5; maximum 0 gives 0 to 0, so any value becomes 0.
    edit->setRange(std::min(1, maximum), maximum);
    edit->setValue(value);
}

void TfrmBaseVerArora::RefreshLists()
{
    // The layout record comes first, since the page counts below use its ChipCount and
    // ChipCountFs.
    GetBillInfo(BillInfo);
    SingleMarks.Clear();
    MultipleMarks.Clear();
    ShowBetList(Singles, ui->lstDSResult);
    ShowBetList(Multiples, ui->lstFSResult);

    const int n = int(Singles.size());
    const int p = TPrintRanges::PageCount(n, BillInfo.ChipCount);
    SetRange(ui->edtMaxPage, p, p);
    SetRange(ui->edtMinPage, p, 1);
    SetRange(ui->edtMaxChip, n, n);
    SetRange(ui->edtMinChip, n, 1);
    ui->lblTotalDS->setText(QStringLiteral("(共%1注，%2页)").arg(n).arg(p));

    const int m = int(Multiples.size());
    // The multiple list has bet-range edits only; its page count appears only in the total.
    const int q = TPrintRanges::PageCount(m, BillInfo.ChipCountFs);
    SetRange(ui->edtMaxFs, m, m);
    SetRange(ui->edtMinFs, m, 1);
    ui->lblTotalFS->setText(QStringLiteral("(共%1注，%2页)").arg(m).arg(q));
}

void TfrmBaseVerArora::rdbPrintAllClick()
{
    for (QSpinBox *edit : {ui->edtMinPage, ui->edtMaxPage})
        edit->setEnabled(ui->rdbPrintFrom->isChecked());
    for (QSpinBox *edit : {ui->edtMinChip, ui->edtMaxChip})
        edit->setEnabled(ui->rdbPrintFromChip->isChecked());
    for (QSpinBox *edit : {ui->edtMinFs, ui->edtMaxFs})
        edit->setEnabled(ui->rdbPrintFsFrom->isChecked());
}

TBetListModel &TfrmBaseVerArora::ModelOf(const QTableView *view) const
{
    // Any view other than lstFSResult, null included, maps to the single-bet model.
    return view == ui->lstFSResult ? *m_multipleModel : *m_singleModel;
}

void TfrmBaseVerArora::ShowBetList(const QStringList &list, QTableView *view)
{
    ModelOf(view).SetBets(list);
    // An empty list selects no row.
    if (!list.isEmpty())
        view->selectRow(0);
}

bool TfrmBaseVerArora::SaveBetLists(const QString &fileName)
{
    FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(Singles + Multiples));
    return true;
}

bool TfrmBaseVerArora::LoadBetFile(const TPrintLotteryInfo &info, const QString &fileName, bool refresh,
                                   int filterIndex, QStringList *notes)
{
    // Returns before any reader runs, so Singles and Multiples keep what they held.
    if (fileName.isEmpty() || !QFile::exists(fileName))
        return false;
    // The game kind comes from Info's name, not from the lottery combo.
    const bool read = TPrintChoices::ReadBetFileOfKind(GameKindOf(info.Name), fileName, info.SingleLength,
                                                       filterIndex, Singles, Multiples, notes);
    if (refresh)
        RefreshLists();
    return read;
}

void TfrmBaseVerArora::LoadBetFiles(const QString &names, int filterIndex)
{
    LoadedFileName = TPrintChoices::LoadedFileNameOf(names);
    QStringList singles;
    QStringList multiples;
    QStringList notes;
    for (const QString &line : names.split(u'\n')) {
        // Trimming drops the CR of CR LF lines and stray spaces; a blank line gives an empty name,
        // which LoadBetFile rejects.
        const QString name = line.trimmed();
        QStringList fileNotes;
        // Each read replaces Singles and Multiples, so each file's bets are copied out at once.
        // Refresh is false, so the views are filled only once, below.
        if (LoadBetFile(LotteryInfo, name, false, filterIndex, &fileNotes)) {
            singles << Singles;
            multiples << Multiples;
        }
        if (!fileNotes.isEmpty())
            notes << QFileInfo(name).fileName() + QStringLiteral("：") << fileNotes;
    }
    // If the first file gives 3 single bets and the second cannot be read, the lists become those
    // 3 bets.
    const bool read = !singles.isEmpty() || !multiples.isEmpty();
    if (read) {
        Singles = singles;
        Multiples = multiples;
    }
    // Otherwise the readers have emptied the lists: the views show them as they now are.
    RefreshLists();
    ShowStatus(read ? QStringLiteral("准备就绪") : NoBetReadText());
    if (!notes.isEmpty())
        TShareFunc::ShowWarning(NotReadText(notes), this);
}

QString TfrmBaseVerArora::NotReadText(const QStringList &notes)
{
    // A box has room for a screenful; the rest is counted.
    constexpr qsizetype Shown = 20;
    // With 25 notes, the first 20 are shown and the last line reads "……另有5条".
    QStringList shown = notes.mid(0, Shown);
    if (notes.size() > Shown)
        shown << QStringLiteral("……另有%1条").arg(notes.size() - Shown);
    return QStringLiteral("以下内容不是可以打印的投注，没有读入：\r\n\r\n") + shown.join(QStringLiteral("\r\n"));
}
