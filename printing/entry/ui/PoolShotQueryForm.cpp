/*
 * Runs the win-check dialog. It builds fourteen result lists, keeps a result edit in step with
 * them, and on query runs TPoolWinCheck::Check on the bet file to fill the list model. The edit
 * and the lists update each other through edtAChipChange and ListChange, and QSignalBlocker stops
 * each update from echoing back. While a check runs, its callback processes events, so SetBusy
 * locks the inputs and done postpones a close until the callback throws TCheckStopped. The result
 * text is read from LBPrint.ini at start and written back on close.
 */
#include "PoolShotQueryForm.h"
#include "ui_PoolShotQueryForm.h"

#include "CommandGuard.h"
#include "DbUserIni.h"
#include "FileIO.h"
#include "PoolWinCheck.h"
#include "PrintLibBase.h"
#include "SummaryLabel.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

const QString kSection = QStringLiteral("frmShotQuery");
const QString kResultKey = QStringLiteral("edtAChip");
// Fourteen '3' characters, one per match: the result shown when nothing was saved yet.
const QString kDefaultResult = QStringLiteral("33333333333333");
// The number of lists built, the longest result, and the top of both hit-range boxes.
constexpr int kMatches = 14;
// The result length and the number of lists shown when cbxCPType is at index 1.
constexpr int kGoalsPositions = 8;

// Closing asked for while a check runs ends the check here.
struct TCheckStopped {
};

} // namespace

TfrmPoolShotQuery::TfrmPoolShotQuery(QWidget *parent)
    : TfrmFileBase(parent), ui(std::make_unique<Ui::frmPoolShotQuery>())
{
    m_store = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
    m_settings = m_store->GetIniFile(QStringLiteral("LBPrint.ini"));

    ui->setupUi(this);
    TfrmPrintLibBase::ApplyLook(this);
    setWindowTitle(QStringLiteral("中奖查询"));
    resize(640, 420);
    ui->btnHelp->hide();
    // The items run 0 to kMatches inclusive, so an item's index equals its number.
    for (int i = 0; i <= kMatches; ++i) {
        ui->cbxShotMin->addItem(QString::number(i));
        ui->cbxShotMax->addItem(QString::number(i));
    }
    // Indices 12 and 14 select the items "12" and "14", the default hit range.
    ui->cbxShotMin->setCurrentIndex(12);
    ui->cbxShotMax->setCurrentIndex(14);
    // Accepts only 0 to 3 and '*', which are exactly the list items; the length limit comes from
    // cbxCPTypeChange.
    ui->edtAChip->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-3*]*")), ui->edtAChip));

    m_model = new TWinCheckModel(this);
    ui->lstQueryResult->setModel(m_model);
    m_status = new TSummaryLabel(this);
    m_status->setObjectName(QStringLiteral("stpInfo"));
    ui->StatusBar1->addWidget(m_status, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgShare"));
    m_progress->hide();
    ui->StatusBar1->addPermanentWidget(m_progress);

    // Has to run before edtAChipChange and cbxCPTypeChange below, which index m_lists.
    CreateTeamLists();
    ConnectGuarded(ui->edtAChip, &QLineEdit::textChanged, this, [this] { edtAChipChange(); });
    connect(ui->cbxCPType, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxCPTypeChange(); }); });
    connect(ui->btnQuery, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnQueryClick(); }); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveClick(); }); });
    connect(ui->btnCopy, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCopyClick(); }); });
    ConnectGuarded(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The order matters: the saved text goes into the edit silently, edtAChipChange sets the lists
    // from it, then cbxCPTypeChange hides the unused lists and rebuilds the edit from the lists.
    // For example, a saved "3*10" selects lists 1 to 4, and the edit ends as "3*10".
    ShowResultText(m_settings->ReadString(kSection, kResultKey, kDefaultResult));
    edtAChipChange();
    cbxCPTypeChange();
}

TfrmPoolShotQuery::~TfrmPoolShotQuery()
{
    // The settings file taken from the store is released before the store itself.
    m_settings.reset();
    m_store.reset();
}

void TfrmPoolShotQuery::CreateTeamLists()
{
    auto *grid = new QGridLayout(ui->pnlTeam);
    grid->setContentsMargins(8, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    QFont labelFont = TfrmBase::WindowFont();
    QFont listFont = labelFont;
    listFont.setBold(true);
    for (int i = 1; i <= kMatches; ++i) {
        auto *label = new QLabel(QStringLiteral("第 %1 场比赛").arg(i), ui->pnlTeam);
        label->setFont(labelFont);
        auto *list = new QComboBox(ui->pnlTeam);
        list->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        // Every list holds the same five outcomes. Each character of the result edit is found
        // among them by its text.
        list->addItems({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
                        QStringLiteral("*")});
        // A list starts with nothing selected, so its empty text adds nothing to ListsText.
        list->setCurrentIndex(-1);
        list->setFont(listFont);
        list->setStyleSheet(QStringLiteral("QComboBox { color: #800000; }"));
        list->setMinimumWidth(40);
        // Any pick rebuilds the edit text from all visible lists.
        ConnectGuarded(list, &QComboBox::currentIndexChanged, this, [this] { ListChange(); });
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(list, i - 1, 1);
        m_labels << label;
        m_lists << list;
    }
    // The spare row below the last match takes the extra height, so the rows stay packed at the
    // top.
    grid->setRowStretch(kMatches, 1);
}

void TfrmPoolShotQuery::SetBetFile(const QString &fileName)
{
    m_betFile = fileName;
}

void TfrmPoolShotQuery::Execute(QWidget *owner, const QString &betFile)
{
    // Lives on the stack, so Execute returns only after the dialog has closed.
    TfrmPoolShotQuery window(owner);
    window.SetBetFile(betFile);
    window.exec();
}

int TfrmPoolShotQuery::MaxLength() const
{
    return ui->cbxCPType->currentIndex() == 1 ? kGoalsPositions : kMatches;
}

QString TfrmPoolShotQuery::ListsText() const
{
    QString text;
    // Only the first MaxLength lists count. A list with no selection adds nothing, so the text can
    // be shorter than MaxLength, and btnQueryClick rejects that.
    for (int i = 0; i < MaxLength(); ++i)
        text += m_lists.at(i)->currentText();
    return text;
}

void TfrmPoolShotQuery::ShowResultText(const QString &text)
{
    // Without the blocker, textChanged would run edtAChipChange and set the lists back from this
    // text.
    const QSignalBlocker blocker(ui->edtAChip);
    ui->edtAChip->setText(text);
}

void TfrmPoolShotQuery::cbxCPTypeChange()
{
    const int length = MaxLength();
    ui->edtAChip->setMaxLength(length);
    // Hidden lists keep their selection, but ListsText no longer reads them.
    for (int i = 0; i < kMatches; ++i) {
        m_labels.at(i)->setVisible(i < length);
        m_lists.at(i)->setVisible(i < length);
    }
    // The edit cuts its text to the shorter length; it shows what the lists now give.
    ShowResultText(ListsText());
}

void TfrmPoolShotQuery::edtAChipChange()
{
    const QString text = ui->edtAChip->text();
    // Stops at the shorter of the text and the lists. Lists past the text's end keep their
    // selection, and a character findText cannot find clears its list (index -1).
    for (qsizetype i = 0; i < text.size() && i < m_lists.size(); ++i) {
        QComboBox *list = m_lists.at(i);
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(list->findText(text.mid(i, 1)));
    }
}

void TfrmPoolShotQuery::ListChange()
{
    ShowResultText(ListsText());
}

void TfrmPoolShotQuery::SetBusy(bool busy)
{
    // Read by btnQueryClick and done, which both act differently while a check runs.
    m_busy = busy;
    // The window's events run during a check: nothing may start another or change what it reads.
    const QList<QWidget *> controls{ui->cbxCPType, ui->edtAChip, ui->cbxShotMin, ui->cbxShotMax,
                                    ui->btnQuery,  ui->btnSave,  ui->btnCopy,    ui->pnlTeam};
    for (QWidget *control : controls)
        control->setEnabled(!busy);
    // The override cursor is a stack, so every SetBusy(true) needs one SetBusy(false); Check's
    // guard supplies it.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmPoolShotQuery::btnQueryClick()
{
    // A click that reaches the window through processEvents during a check is ignored.
    if (m_busy)
        return;
    // The query uses the lists, not the edit text, and writes them back into the edit first.
    const QString result = ListsText();
    ShowResultText(result);
    QString message;
    if (!QFileInfo::exists(m_betFile)) {
        message = QStringLiteral("请先进行投注操作！");
    } else if (result.size() != MaxLength()) {
        message = QStringLiteral("请输入正确的开奖结果！");
    } else {
        m_model->SetRows({});
        // The boxes hold "0" to "14", so toInt gives the bounds of the range directly.
        message = Check(ui->cbxShotMin->currentText().toInt(), ui->cbxShotMax->currentText().toInt());
        m_status->SetSummary(message);
    }
    // A close asked for during the check closes the window here with the stored result, and no
    // message is shown. m_busy is already false, so done saves and closes.
    if (m_closePending) {
        m_closePending = false;
        done(m_pendingResult);
        return;
    }
    TShareFunc::ShowInfo(message, this);
}

QString TfrmPoolShotQuery::Check(int min, int max)
{
    m_status->SetSummary(QStringLiteral("正在进行中奖查询..."));
    m_progress->setValue(0);
    SetBusy(true);
    // Its destructor runs on every way out of Check, exceptions included, so the controls and the
    // cursor always come back.
    struct TIdleAgain {
        TfrmPoolShotQuery *window;
        ~TIdleAgain() { window->SetBusy(false); }
    } idle{this};
    TWinCheckRows rows;
    try {
        // Whenever TPoolWinCheck::Check calls this callback, the window handles its events, and a
        // close asked for meanwhile throws TCheckStopped out through Check.
        TPoolWinCheck::Check(m_betFile, ListsText(), min, max, rows, [this] {
            QCoreApplication::processEvents();
            if (m_closePending)
                throw TCheckStopped();
        });
    } catch (const TCheckStopped &) {
        m_status->SetSummary(QStringLiteral("就绪"));
        // No message for a stopped check; btnQueryClick then closes the window.
        return QString();
    } catch (const EWinCheckError &e) {
        m_status->SetSummary(QStringLiteral("就绪"));
        return e.Text();
    }
    QString summary = rows.Summary();
    // An empty summary means no hits in the range. The no-result lines then fill the list, and its
    // text becomes the message.
    const bool found = !summary.isEmpty();
    if (!found)
        for (const QString &line : TPoolWinCheck::NoResultLines())
            rows.AddPlain(line);
    // rows is moved into the model here and is not used after this line.
    m_model->SetRows(std::move(rows));
    if (!found)
        summary = m_model->Text();
    m_status->SetSummary(QStringLiteral("就绪"));
    return summary;
}

void TfrmPoolShotQuery::btnSaveClick()
{
    const QString name = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), QString(), QStringLiteral("中奖查询结果"),
                                        QStringLiteral("txt"));
    // An empty name means the choice was cancelled.
    if (name.isEmpty())
        return;
    try {
        // Lines are joined with CR LF and written as GBK. A write failure only shows a message.
        FileIO::WriteTextGbk(name, TextCodec::JoinLinesCrLf(m_model->Rows().Lines()));
    } catch (const FileIO::EFileError &) {
        TShareFunc::ShowInfo(QStringLiteral("保存文件失败！"), this);
    }
}

void TfrmPoolShotQuery::btnCopyClick()
{
    QGuiApplication::clipboard()->setText(m_model->Text());
}

void TfrmPoolShotQuery::done(int result)
{
    // A check still running stops at its next pause; the window closes when it has.
    if (m_busy) {
        m_closePending = true;
        m_pendingResult = result;
        return;
    }
    // The edit text is saved as the next start value.
    m_settings->WriteString(kSection, kResultKey, ui->edtAChip->text());
    TfrmFileBase::done(result);
}
