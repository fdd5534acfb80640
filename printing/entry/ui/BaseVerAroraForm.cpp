#include "BaseVerAroraForm.h"
#include "ui_LotBillPrinterForm.h"

#include "DbUserIni.h"
#include "PrintLibBase.h"
#include "qzUtils.h"
#include "unt_ShareFunc.h"
#include "unt_Share_LotteryPrint.h"

#include <QFile>
#include <QLabel>
#include <QShortcut>

TfrmBaseVerArora::TfrmBaseVerArora(QWidget *parent)
    : TfrmFileBase(parent), ui(std::make_unique<Ui::frmLotBillPrinter>())
{
    // The per-user data folder with its user store; the current directory stays the host's.
    InitAppDataDir(QStringLiteral("kxv"));
    PrtSettings = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
    WindowSettings = PrtSettings->GetIniFile(QStringLiteral("LBPrint.ini"));
    CombineFile = TShareFunc::AppPathFile(QStringLiteral("~print.txt"));

    ui->setupUi(this);
    TfrmPrintLibBase::ApplyLook(this);
    setWindowTitle(QStringLiteral("彩票投注单打印"));
    resize(760, 560);
    m_status = new QLabel(QStringLiteral("准备就绪"), this);
    m_status->setObjectName(QStringLiteral("stpChip"));
    ui->StatusBar1->addWidget(m_status, 1);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { TfrmPrintLibBase::ShowChmTopic(0); });
}

TfrmBaseVerArora::~TfrmBaseVerArora()
{
    if (QFile::exists(CombineFile))
        QFile::remove(CombineFile);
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

void TfrmBaseVerArora::RefreshLists()
{
    GetBillInfo(CurBillInfo);
    SingleMarks.Clear();
    MultipleMarks.Clear();
    ShowBetList(Singles, ui->lstDSResult);
    ShowBetList(Multiples, ui->lstFSResult);
}

void TfrmBaseVerArora::ShowBetList(const QStringList &list, QTreeWidget *view)
{
    view->setUpdatesEnabled(false);
    view->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        rows << new QTreeWidgetItem(QStringList{QString::number(i + 1), list.at(i)});
    view->addTopLevelItems(rows);
    if (!rows.isEmpty())
        view->setCurrentItem(rows.first());
    view->setUpdatesEnabled(true);
}

bool TfrmBaseVerArora::LoadBetFile(const TPrintLotteryInfo &info, const QString &fileName, bool refresh,
                                   int filterIndex)
{
    if (fileName.isEmpty() || !QFile::exists(fileName))
        return false;
    const bool read = TPrintChoices::ReadBetFileOfKind(GameKindOf(info.Name), fileName, info.SingleLength,
                                                       filterIndex, Singles, Multiples);
    if (refresh)
        RefreshLists();
    return read;
}

void TfrmBaseVerArora::LoadBetFiles(const QString &names, int filterIndex)
{
    LoadedFileName = TPrintChoices::LoadedFileNameOf(names);
    QStringList singles;
    QStringList multiples;
    for (const QString &line : names.split(u'\n')) {
        if (LoadBetFile(LotteryInfo, line.trimmed(), false, filterIndex)) {
            singles << Singles;
            multiples << Multiples;
        }
    }
    if (!singles.isEmpty() || !multiples.isEmpty()) {
        Singles = singles;
        Multiples = multiples;
        RefreshLists();
        ShowStatus(QStringLiteral("准备就绪"));
        return;
    }
    // The readers have emptied the lists: the views show them as they now are.
    RefreshLists();
    ShowStatus(NoBetReadText());
}
