#include "ResultView.h"

#include "AllInOneForm.h"
#include "ChipEditForm.h"
#include "RandSelectForm.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "ShotQueryForm.h"
#include "frmValidate26.h"

#include "BetFile.h"
#include "BetTextFile.h"
#include "BusyCursor.h"
#include "ChipBase.h"
#include "CommandGuard.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "ProgressForm.h"
#include "ResultCommands.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "qztempfile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "unt_UnDoList.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kResultFilter =
    QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm|所有文件(*.*)|*.*");
// Opening lists both kinds at first: a file just saved is there whichever kind it is.
const QString kResultOpenFilter = QStringLiteral("投注结果文件(*.txt;*.vqm)|*.txt;*.vqm|") + kResultFilter;
const QString kOpenFailed = QStringLiteral("对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");

QString CurrentFile()
{
    return AppSession().WorkFiles[wfCurTZ];
}

// The work file is made empty at start: only a file with content is a bet file yet.
bool BetFileExists()
{
    return QFileInfo(CurrentFile()).size() > 0;
}

// The bet text without its first "+".
QString StripPlus(QString text)
{
    const qsizetype plus = text.indexOf(u'+');
    if (plus >= 0)
        text.remove(plus, 1);
    return text;
}

// Work on the bet file under the busy cursor; a file that cannot be read or written is reported.
template <class Work>
void RunBusy(Work work)
{
    try {
        TBusyCursor busy;
        work();
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}

// The rows of the selection, top to bottom; the current row when nothing is selected.
std::pair<int, int> SelectedRows(const QTableWidget *grid)
{
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty())
        return {grid->currentRow(), grid->currentRow()};
    int top = ranges.first().topRow();
    int bottom = ranges.first().bottomRow();
    for (const QTableWidgetSelectionRange &r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
    }
    return {top, bottom};
}

} // namespace

TResultView::TResultView(IResultPanel &panel)
    : QObject(panel.PanelWindow()),
      m_panel(panel),
      m_files(new TfrmFileBase(panel.PanelWindow()))
{
    setObjectName(QStringLiteral("ResultView"));
    m_files->setObjectName(QStringLiteral("ResultFiles"));

    const auto wire = [this](const char *name, std::function<void()> handler) {
        WireCommand(m_panel.Action(QString::fromLatin1(name)), std::move(handler));
    };
    wire("actResultOpen", [this] { LoadResult(false); });
    wire("actResultOpenReplace", [this] { LoadResult(false); });
    wire("actResultOpenAppend", [this] { LoadResult(true); });
    wire("actResultSave", [this] { SaveResult(); });
    wire("actResultCopy", [this] { CopyRows(); });
    wire("actResultClear", [this] { ClearResult(); });
    wire("actSortResult", [this] { SortResult(); });
    wire("actShuffle", [this] { ShuffleResult(); });
    wire("actSplitCompound", [this] { SplitCompound(); });
    wire("actTailDigits", [this] { ExtractTails(); });
    wire("actShrink1", [this] { ShrinkResult(1); });
    wire("actShrink2", [this] { ShrinkResult(2); });
    wire("actShrink3", [this] { ShrinkResult(3); });
    wire("actResultEdit", [this] { EditBet(); });
    wire("actResultDelete", [this] { DeleteBets(); });
    wire("actResultAdd", [this] { AddBet(); });
    wire("actMerge", [this] { MergeResults(); });
    wire("actRandomSelect", [this] { RandomSelect(); });
    wire("actPrizeQuery", [this] { PrizeQuery(); });
    wire("actNumberUsage", [this] { NumberUsage(); });
    wire("actResultDistribution", [this] { ResultDistribution(); });
    wire("actSecondPrizeCheck", [this] { SecondPrizeCheck(); });
    wire("actRestoreResult", [this] { RestoreResult(); });
    // Undo starts disabled: there is nothing to restore yet.
    wire("actUndo", [this] { Undo(); });
    m_panel.Action(QStringLiteral("actUndo"))->setEnabled(false);

    QTableWidget *grid = m_panel.ResultGrid();
    ConnectGuarded(grid, &QWidget::customContextMenuRequested, this, &TResultView::PopupMenu);
    ConnectGuarded(grid, &QTableWidget::cellDoubleClicked, this, [this] { EditBet(); });
    m_panel.ClearResultGrid();
}

QString TResultView::BetText(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? m_panel.ResultGrid()->item(row, 1) : nullptr;
    return item ? item->text() : QString();
}

qint64 TResultView::RecordNumber(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? m_panel.ResultGrid()->item(row, 0) : nullptr;
    return item ? item->text().trimmed().toLongLong() : 0;
}

bool TResultView::GridEmpty() const
{
    const QTableWidget *grid = m_panel.ResultGrid();
    return grid->rowCount() == 0 || (grid->rowCount() == 1 && BetText(0).size() < 4);
}

int TResultView::ShownPage() const
{
    return m_panel.ShownPage();
}

void TResultView::ShowFirstPage(bool refresh)
{
    m_panel.ShowResultPage(QString(), 1, refresh);
}

void TResultView::PushUndo()
{
    m_panel.TakeUndoCopy();
}

void TResultView::LoadResult(bool append)
{
    const QString chosen = m_files->SelectOpenFile(kResultOpenFilter, AppSession().WorkFiles[wfUserDir]);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    // Another lottery's bets never join this one's.
    if (const QString other = TChipResult::OtherLotteryText(chosen, AppSession().Lottery, dmLottery); !other.isEmpty()) {
        TShareFunc::ShowWarning(other);
        return;
    }
    // The new bets are made in a work file; the current ones are replaced, after their undo copy,
    // only once the chosen file has been read whole.
    QString draft;
    try {
        TBusyCursor busy;
        draft = NewTempFileName(QStringLiteral("load.vqm"));
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        if (append) {
            const bool repeats = TShareFunc::Ask(QStringLiteral("是否导入重复号码？"), MB_YESNO) == IDYES;
            if (BetFileExists())
                FileIO::CopyFileAtomic(CurrentFile(), draft);
            else
                QFile::remove(draft);
            progress->SetPosition(0);
            TResultCommands::AppendResultFile(draft, chosen, repeats, progress.get(), AppSession().Lottery);
        } else {
            TVqmResult::ConvertResultFile(chosen, draft, AppSession().Lottery, progress.get());
        }
        PushUndo();
        FileIO::MoveFileAtomic(draft, CurrentFile());
    } catch (const EAbort &) {
        QFile::remove(draft);
        return;
    } catch (const FileIO::EFileError &e) {
        // A damaged file or a bet that is not one of the lottery's, named with the reason.
        QFile::remove(draft);
        TShareFunc::ShowWarning(QStringLiteral("对不起，打开文件失败！\r\n") + e.Message() +
                                QStringLiteral("\r\n\r\n当前的投注结果没有改变。"));
        return;
    } catch (const std::exception &) {
        QFile::remove(draft);
        TShareFunc::ShowWarning(kOpenFailed);
        return;
    }
    // The file's bets replace those of the last run or join them: either way the run no longer
    // made the list.
    m_panel.ForgetRun();
    ShowFirstPage(true);
}

void TResultView::SaveResult()
{
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    const QString name = m_files->SelectSaveFile(kResultFilter, AppSession().WorkFiles[wfUserDir],
                                                 AppSession().Lottery.LotteryName + AppSession().Issue + QStringLiteral("投注结果"),
                                                 QStringLiteral("vqm"));
    if (name.isEmpty())
        return;
    bool saved = false;
    QString error;
    try {
        TBusyCursor busy;
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        saved = TVqmResult::SaveResultAs(name, CurrentFile(), TChipResult::IsTextFileName(name) ? 1 : 2,
                                         AppSession().Lottery, progress.get(), &error);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &) {
        saved = false;
    }
    if (saved)
        TShareFunc::ShowInfo(QStringLiteral("投注结果保存成功！"));
    else
        TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果保存失败！") +
                                (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error));
    ShowFirstPage(true);
}

void TResultView::CopyRows()
{
    if (GridEmpty())
        return;
    const auto [top, bottom] = SelectedRows(m_panel.ResultGrid());
    QString text;
    // Bottom row first, as the clipboard has always received them.
    for (int row = bottom; row >= top && row >= 0; --row)
        text += BetText(row) + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}

void TResultView::ClearResult()
{
    EmptyBets(false);
}

bool TResultView::EmptyBets(bool withRemoved)
{
    // A file with nothing in it (a work file of a new session) holds no bets already.
    QStringList files;
    for (const QString &file : {CurrentFile(), withRemoved ? AppSession().WorkFiles[wfFltTZ] : QString()})
        if (!file.isEmpty() && QFileInfo(file).size() > 0)
            files << file;
    QString error;
    bool emptied = true;
    if (!files.isEmpty()) {
        TBusyCursor busy;
        emptied = EmptyBetFiles(files, TBetRecordLengths::Of(AppSession().Lottery), error);
    }
    // The grid shows no bets only once no file holds any: a grid emptied over bets left on disk
    // would have every reader of them print, export and count what the user was told is gone.
    if (!emptied) {
        TShareFunc::ShowWarning(error);
        return false;
    }
    m_panel.ShowNoBets();
    AppSession().ChipModified = false;
    return true;
}

void TResultView::SortResult()
{
    RewriteBets([] { TChipResult::SortResultFile(AppSession()); }, false);
}

void TResultView::ShuffleResult()
{
    RewriteBets([] { TChipResult::ShuffleResultFile(AppSession()); }, false);
}

void TResultView::SplitCompound()
{
    RewriteBets([] { TVqmResult::ExpandCurrent(AppSession()); }, true);
}

void TResultView::RewriteBets(const std::function<void()> &work, bool refresh)
{
    if (!BetFileExists())
        return;
    RunBusy(work);
    ShowFirstPage(refresh);
}

void TResultView::ExtractTails()
{
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    const QString name = m_files->SelectSaveFile(QStringLiteral("投注结果文件(*.txt)|*.txt"), AppSession().WorkFiles[wfUserDir],
                                                 AppSession().Issue + AppSession().Lottery.LotteryName + QStringLiteral("投注结果尾数"),
                                                 QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    try {
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        progress->SetPosition(0);
        const std::optional<QStringList> tails = TResultCommands::ExtractTails(AppSession().CurrentBets(), *progress);
        if (!tails)
            return;
        FileIO::WriteTextGbk(name, TextCodec::JoinLinesCrLf(*tails));
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("保存投注尾数成功！"));
}

void TResultView::ShrinkResult(int kind)
{
    if (!BetFileExists() || GridEmpty()) {
        TShareFunc::ShowInfo(QStringLiteral("投注结果为空，请先进行投注操作！"));
        return;
    }
    PushUndo();
    const QString before = m_panel.ShownBetCount();
    int64_t kept = -1;
    try {
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        kept = m_panel.Chip()->ShrinkResult(kind, QString(), progress.get());
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
        ShowFirstPage(true);
        return;
    }
    const QString message = kept < 0 ? QStringLiteral("缩水操作被用户取消！")
                                     : QStringLiteral("缩水处理前：%1 注\r\n缩水处理后：%2 注").arg(before).arg(kept);
    ShowFirstPage(true);
    if (AppSession().ShowChipInfo)
        TShareFunc::ShowInfo(message);
}

bool TResultView::QueryBet(const QString &initial, QString &code)
{
    TfrmChipEdit editor(m_panel.PanelWindow());
    editor.SetCodeText(initial);
    while (true) {
        editor.Cancelled = true;
        editor.exec();
        if (editor.Cancelled)
            return false;
        const QString text = editor.GetCodeText();
        // A complete bet: valid numbers of the lottery, ascending, at least a bet's worth.
        if (TVqmResult::ValidateCodeText(text, AppSession().Lottery).isEmpty() && TVqmResult::CodeCount(text) >= AppSession().Lottery.CodeCountA) {
            code = text;
            return true;
        }
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置投注结果！"));
    }
}

void TResultView::EditBet()
{
    const int row = m_panel.ResultGrid()->currentRow();
    const QString bet = BetText(row);
    if (bet.size() <= 3)
        return;
    const qint64 number = RecordNumber(row);
    QString code;
    if (!QueryBet(StripPlus(bet), code))
        return;
    RunBusy([&] { TResultCommands::EditBet(CurrentFile(), number, code, AppSession().Lottery); });
    // The user's bet is none the run made.
    m_panel.ForgetRun();
    m_panel.ShowResultPage(QString(), ShownPage(), true);
}

void TResultView::DeleteBets()
{
    if (GridEmpty())
        return;
    const auto [top, bottom] = SelectedRows(m_panel.ResultGrid());
    const qint64 first = RecordNumber(top);
    const qint64 last = RecordNumber(bottom);
    if (first < 1 || last < first)
        return;
    PushUndo();
    RunBusy([&] { TResultCommands::DeleteBets(CurrentFile(), first, last, AppSession().Lottery); });
    m_panel.ShowResultPage(QString(), ShownPage(), true);
}

void TResultView::AddBet()
{
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    QString code;
    if (!QueryBet(QString(), code))
        return;
    RunBusy([&] { TResultCommands::AddBets(CurrentFile(), code, AppSession().Lottery); });
    m_panel.ForgetRun();
    // The counts first, so that the last page is the one the new bets are on.
    m_panel.RefreshCounts();
    m_panel.ShowResultPage(QString(), m_panel.PageCount(), true);
    QTableWidget *grid = m_panel.ResultGrid();
    grid->setCurrentCell(grid->rowCount() - 1, 0);
}

void TResultView::Undo()
{
    QAction *undo = m_panel.Action(QStringLiteral("actUndo"));
    if (!undo->isEnabled())
        return;
    bool more = false;
    try {
        TBusyCursor busy;
        more = m_panel.RestoreUndoCopy();
    } catch (const std::exception &) {
        TShareFunc::ShowWarning(QStringLiteral("打开文件失败！\r\n文件格式错误或文件已损坏！"));
        return;
    }
    ShowFirstPage(true);
    undo->setEnabled(more);
}

void TResultView::MergeResults()
{
    TfrmAllInOne form(m_panel.PanelWindow());
    ConnectGuarded(&form, &TfrmBaseAllInOne::ReplacingCurrent, this, &TResultView::PushUndo);
    form.exec();
    if (!form.Cancelled) {
        // The bets taken from the files merged are not the run's.
        m_panel.ForgetRun();
        ShowFirstPage(true);
    }
}

void TResultView::RandomSelect()
{
    TfrmRandSelect form(m_panel.PanelWindow());
    ConnectGuarded(&form, &TfrmRandSelect::ReplacingCurrent, this, &TResultView::PushUndo);
    ConnectGuarded(&form, &TfrmRandSelect::CurrentReplaced, this, [this] { ShowFirstPage(true); });
    form.exec();
}

void TResultView::SecondPrizeCheck()
{
    TfrmValidate26 form(m_panel.PanelWindow());
    ConnectGuarded(&form, &TfrmValidate26::ReplacingCurrent, this, &TResultView::PushUndo);
    ConnectGuarded(&form, &TfrmValidate26::CurrentReplaced, this, [this] { ShowFirstPage(true); });
    form.exec();
}

void TResultView::RestoreResult()
{
    if (!TChipResult::ResultExists(AppSession(), true))
        return;
    QString code;
    RunBusy([&code] { code = TVqmResult::NumberUsage(CurrentFile(), AppSession().Lottery); });
    if (code.isEmpty())
        return;
    m_panel.SetCodeText(code);
    TShareFunc::ShowInfo(QStringLiteral("投注结果还原完毕，结果如下：\r\n\r\n投注复式：") + code +
                         QStringLiteral("\r\n投注信息：") + TVqmResult::BetCountText(code, AppSession().Lottery));
}

void TResultView::PrizeQuery()
{
    TfrmShotQuery form(m_panel.PanelWindow());
    form.exec();
}

void TResultView::NumberUsage()
{
    TfrmResultStat form(m_panel.PanelWindow());
    // One row chosen: every bet; more: the rows chosen, as line numbers of the whole file.
    const auto [top, bottom] = SelectedRows(m_panel.ResultGrid());
    const qint64 first = qint64(ShownPage() - 1) * TChipResult::kPageSize;
    form.PresetRows(top == bottom, first + top + 1, first + bottom + 1);
    form.exec();
}

void TResultView::ResultDistribution()
{
    TfrmResultStat2 form(m_panel.PanelWindow());
    form.exec();
}

void TResultView::PopupMenu(const QPoint &pos)
{
    QTableWidget *grid = m_panel.ResultGrid();
    if (GridEmpty())
        return;
    const int row = grid->rowAt(pos.y());
    const bool onBet = BetText(row).size() > 3;
    QAction *edit = m_panel.Action(QStringLiteral("actResultEdit"));
    QAction *remove = m_panel.Action(QStringLiteral("actResultDelete"));
    edit->setEnabled(onBet);
    remove->setEnabled(onBet);
    const auto [top, bottom] = SelectedRows(grid);
    if (row >= 0 && top == bottom)
        grid->setCurrentCell(row, 0);
    m_panel.ResultMenu()->exec(grid->viewport()->mapToGlobal(pos));
    // The same commands in the panel's own menu work on the current row.
    edit->setEnabled(true);
    remove->setEnabled(true);
}
