#include "qzBasePrintForm.h"

#include "AppGlobals.h"
#include "BusyCursor.h"
#include "ChipResult.h"
#include "ChipStream.h"
#include "CommandGuard.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "IniUtils.h"
#include "InputForm.h"
#include "ResultOutput.h"
#include "ResultSheet.h"
#include "TextCodec.h"
#include "WebHosts.h"
#include "WindowSettings.h"
#include "dmAdoBase.h"
#include "qzDb.h"
#include "qzUtils.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "ui_qzBasePrintForm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

namespace {

TfrmPrintBase::TSlipPrinter g_slipPrinter;

const QStringList kKept = {QStringLiteral("cbxFSCol"),     QStringLiteral("cbxDSCol"),  QStringLiteral("cbxEmptyRowDis"),
                           QStringLiteral("cbxSeparatorChar"), QStringLiteral("cbxSetTeam"), QStringLiteral("cbxSetChip"),
                           QStringLiteral("cbxSetFilter")};

// Runs an output command; a file or database failure is told to the user and the window stays.
void RunOutput(const std::function<void()> &command)
{
    try {
        command();
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    } catch (const EDatabaseError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}

// What is written or sent needs bets; without any the toolkit's message says so.
bool HoldsBets()
{
    return TChipResult::ResultExists(AppSession(), true);
}

TBetInfo CurrentBetInfo()
{
    return {AppSession().Lottery.LotteryName, AppSession().Issue, AppSession().ChipCode, QDateTime::currentDateTime()};
}

} // namespace

TfrmPrintBase::TfrmPrintBase(const QString &name, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmPrintBase>())
{
    ui->setupUi(this);
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui->cbxSeparatorChar->lineEdit()->setMaxLength(1);
    m_fileDialogs = new TfrmFileBase(this);

    if (TDBIniFile *sys = SettingsDB ? SettingsDB->SysIni() : nullptr) {
        const QString names[2] = {QStringLiteral("kxv.jpg"), QStringLiteral("tzz.jpg")};
        for (int i = 0; i < 2; ++i) {
            QImage picture;
            if (TryReadIniPicture(*sys, QStringLiteral("image"), names[i], picture))
                m_pictures[i] = QPixmap::fromImage(picture);
        }
    }
    // A column of fixed width, or none without pictures: the pages keep one size and fill the rest.
    ui->imgKXV->setFixedWidth(180);
    ui->imgKXV->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    ui->imgKXV->setVisible(!m_pictures[0].isNull() || !m_pictures[1].isNull());
    RzPageControl1Change();
    if (AppIni)
        WindowSettings::RestoreControls(this, *AppIni, kKept);

    ConnectGuarded(ui->RzPageControl1, &QTabWidget::currentChanged, this, [this] { RzPageControl1Change(); });
    // A link with nowhere to go is not shown.
    ui->lblWebSite->setVisible(!WebSiteUrl().isEmpty());
    ConnectGuarded(ui->lblWebSite, &QLabel::linkActivated, this, [] {
        if (!WebSiteUrl().isEmpty())
            TShareFunc::OpenDocument(WebSiteUrl());
    });
    const auto wire = [this](QPushButton *button, void (TfrmPrintBase::*command)()) {
        ConnectGuarded(button, &QPushButton::clicked, this, [this, command] { RunOutput([this, command] { (this->*command)(); }); });
    };
    wire(ui->btnOuputText, &TfrmPrintBase::btnOuputTextClick);
    wire(ui->btnPrintSet, &TfrmPrintBase::btnPrintSetClick);
    wire(ui->btnPrintToMac, &TfrmPrintBase::btnPrintMachineClick);
    wire(ui->btnOutputExcel, &TfrmPrintBase::btnOutputExcelClick);
    wire(ui->RzButton2, &TfrmPrintBase::RzButton2Click);
    wire(ui->btnxprint, &TfrmPrintBase::btnxprintClick);
    ui->btnxprint->setEnabled(static_cast<bool>(g_slipPrinter));
    connect(ui->RzButton1, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(sizeHint().expandedTo(QSize(601, 381)));
}

TfrmPrintBase::~TfrmPrintBase()
{
    if (AppIni)
        WindowSettings::SaveControls(this, *AppIni, kKept);
}

void TfrmPrintBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_fit(this, event);
}

void TfrmPrintBase::SetSlipPrinter(TSlipPrinter printer)
{
    g_slipPrinter = std::move(printer);
}

bool TfrmPrintBase::OpenFile(const QString &fileName)
{
    return TShareFunc::OpenDocument(fileName);
}

void TfrmPrintBase::RzPageControl1Change()
{
    const QPixmap &picture = m_pictures[ui->RzPageControl1->currentIndex() == 1 ? 1 : 0];
    if (picture.isNull()) {
        ui->imgKXV->clear();
        return;
    }
    // Scaled into the column; the column's size never follows the picture.
    ui->imgKXV->setPixmap(picture.scaled(QSize(ui->imgKXV->maximumWidth(), 360), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
}

QString TfrmPrintBase::BetInfoText()
{
    return TResultOutput::BetInfoText(CurrentBetInfo());
}

QString TfrmPrintBase::BetLines()
{
    if (!QFileInfo::exists(AppSession().WorkFiles[wfCurTZ]))
        return QString();
    TVqmChipStream stream(AppSession().WorkFiles[wfCurTZ], AppSession().Lottery);
    return stream.ToText();
}

QString TfrmPrintBase::ExportFolder()
{
    const auto writable = [](const QString &dir) {
        const QFileInfo info(dir);
        return !dir.isEmpty() && info.isDir() && info.isWritable();
    };
    const QString bets = AppSession().WorkFiles[wfUserDir];
    if (QString reason; !bets.isEmpty())
        FileIO::MakeFolders(bets, reason); // the program's own bet folder is made on first use
    if (writable(bets))
        return bets;
    const QString key = QStringLiteral("ExportDir");
    const QString kept = AppIni ? AppIni->ReadString(objectName(), key, QString()) : QString();
    if (writable(kept))
        return kept;
    const QString picked =
        m_fileDialogs->SelectFolder(QStringLiteral("请选择保存输出文件的文件夹"), kept.isEmpty() ? QDir::homePath() : kept);
    if (picked.isEmpty())
        return QString();
    if (!writable(picked)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，无法在下面的文件夹中保存文件：\r\n\r\n") + QDir::toNativeSeparators(picked));
        return QString();
    }
    if (AppIni)
        AppIni->WriteString(objectName(), key, picked);
    return picked;
}

void TfrmPrintBase::btnOuputTextClick()
{
    if (!HoldsBets())
        return;
    const QString folder = ExportFolder();
    if (folder.isEmpty())
        return;
    QString target;
    {
        TBusyCursor busy;
        target = TResultOutput::ExportFileName(folder, CurrentBetInfo(), QStringLiteral("txt"));
        WriteResultFile(target, true);
    }
    OpenFile(target);
}

void TfrmPrintBase::btnPrintSetClick()
{
    const QString file = AppDataFile(QStringLiteral("CurChip.txt"));
    // The sheet of an earlier use never shows through a settings part that could not be written.
    QFile::remove(file);
    if (m_settingsWriter)
        m_settingsWriter(file, ui->cbxSetChip->isChecked(), ui->cbxSetFilter->isChecked());
    TResultOutput::PrependText(file, ui->cbxSetTeam->isChecked() ? BetInfoText() : QString());
    OpenFile(file);
}

void TfrmPrintBase::btnPrintMachineClick()
{
    if (!HoldsBets())
        return;
    // A work file of this run, never a fixed name another program or user could have placed.
    QString file;
    {
        TBusyCursor busy;
        file = AppDataTempFile(QStringLiteral("投注结果.txt"));
        WriteResultFile(file, false);
    }
    if (SendFileToTicketMachine(*AppIni, PrintMachineLotteryId(AppSession().Lottery.LotteryID), file) != 0)
        TShareFunc::ShowInfo(QStringLiteral("对不起，彩票机打印程序不存在！\r\n"
                                            "请检查出票辅助程序是否正确安装，打印系统与彩票终端机是否正确连接。"));
}

void TfrmPrintBase::btnOutputExcelClick()
{
    if (!HoldsBets())
        return;
    m_compounds.clear();
    m_singles.clear();
    SplitBets(m_compounds, m_singles);
    const TBetInfo info = CurrentBetInfo();
    const TResultSheet sheet(info, m_singles, m_compounds, AppSession().Lottery.CodeCountA + AppSession().Lottery.CodeCountB);
    const QString folder = ExportFolder();
    if (folder.isEmpty())
        return;
    QString file;
    QString error;
    bool written = false;
    {
        TBusyCursor busy;
        file = TResultOutput::ExportFileName(folder, info, QStringLiteral("xlsx"));
        written = sheet.Write(file, &error);
    }
    if (!written) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，无法写入下面的Excel工作簿：\r\n\r\n") + QDir::toNativeSeparators(file)
                                + QStringLiteral("\r\n\r\n") + error);
        return;
    }
    // The desktop's program for worksheets opens it; without one the user is told where it is.
    OpenFile(file);
}

void TfrmPrintBase::RzButton2Click()
{
    if (!HoldsBets())
        return;
    const QString lines = BetLines();
    const QString proposed = TResultOutput::SplitProposedName(QDateTime::currentDateTime());
    QString answer = QStringLiteral("100");
    if (!QueryText(QStringLiteral("提示"), QStringLiteral("请输入每个文件注数:"), answer, this))
        return;
    const int perFile = TResultOutput::PerFileCount(answer);
    const QString fileName = m_fileDialogs->SelectSaveFile(QStringLiteral("*.txt|*.txt"), QString(), proposed,
                                                           QStringLiteral("txt"));
    if (fileName.isEmpty())
        return;
    QStringList written;
    {
        TBusyCursor busy;
        written = TResultOutput::SplitIntoFiles(fileName, TextCodec::SplitLines(lines), perFile);
    }
    if (TShareFunc::AskDefault(QStringLiteral("文件保存完毕！是否打开保存目录？"), MB_YESNO, IDNO) == IDYES)
        OpenFile(QFileInfo(written.last()).absolutePath());
}

void TfrmPrintBase::btnxprintClick()
{
    // The printing library knows this program's bets as lottery "vqm"; they name no play.
    const QString lines = BetLines();
    if (g_slipPrinter)
        g_slipPrinter(QStringLiteral("vqm"), QString(), lines);
    reject();
}
