/*
 * Builds the editor of the hit-group distribution filter. It has one check box per hit count from
 * 0 to NumbersPerBet(), a primary and a tolerance percent range, and a list of media
 * recommendation bets. BuildLine and LoadLine map the boxes and edits to and from one line.
 * GetWholeCondition puts the encoded media list ahead of the lines, and SetWholeCondition takes
 * the first decoded line back as the media. The add, edit, delete, clear and import commands
 * change lstMT and refresh its position label. The window is registered as a filter editor by
 * name, and each edit runs in a window local to that call.
 */
#include "frmFltHitFB.h"
#include "ChosenBetFile.h"

#include "BusyCursor.h"
#include "ChipEditForm.h"
#include "CommandGuard.h"
#include "CondParse.h"
#include "FileIO.h"
#include "Filter_HitFB.h"
#include "Filter_SupMT.h"
#include "NumericKeyFilter.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Set as the help button's helpContext property in the constructor.
constexpr int kHelpContext = 467;

// Uses the session lottery's CodeCountA if it is positive, otherwise RuleA.CodeCount if positive,
// otherwise 7.
int NumbersPerBet()
{
    if (AppSession().Lottery.CodeCountA > 0)
        return AppSession().Lottery.CodeCountA;
    return AppSession().Lottery.RuleA.CodeCount > 0 ? AppSession().Lottery.RuleA.CodeCount : 7;
}

QLineEdit *ValueEdit(const QString &text, const char *name, QWidget *parent)
{
    // A narrow edit whose keys go through the numeric key filter; the text itself is not checked
    // elsewhere here.
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(60);
    InstallNumericKeyFilter(edit);
    return edit;
}

QPushButton *Button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// "min~max" into two edits.
void SetRange(QStringView text, QLineEdit *min, QLineEdit *max)
{
    QStringView low;
    QStringView high;
    // Text without a "~" leaves both edits unchanged. "5.0~20.0" sets 5.0 and 20.0.
    if (!CondParse::SplitAt(text, QLatin1Char('~'), low, high))
        return;
    min->setText(low.toString());
    max->setText(high.toString());
}

} // namespace

TfrmFltHitFB::TfrmFltHitFB(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("媒体命中分组分布过滤"));
    findChild<QPushButton *>(QStringLiteral("btnHelp"))->setProperty("helpContext", kHelpContext);
    findChild<QLabel *>(QStringLiteral("lblSupErr"))->setText(QStringLiteral("≤超容错≤"));
    lblInfo->setText(QString());
    QWidget *panel = EditorPanel();

    grpShot = new QGroupBox(QStringLiteral("命中个数(&F)"), panel);
    grpShot->setObjectName(QStringLiteral("grpShot"));
    auto *shots = new QGridLayout(grpShot);
    // Counts run from 0 to NumbersPerBet(), so a 7-number bet gets 8 boxes. They go in rows of
    // five: k = 7 lands at row 1, column 2.
    for (int k = 0; k <= NumbersPerBet(); ++k) {
        auto *box = new QCheckBox(QString::number(k), grpShot);
        box->setObjectName(QStringLiteral("chkShot%1").arg(k));
        shots->addWidget(box, k / 5, k % 5);
        chkShot.push_back(box);
    }
    EditorLayout()->addWidget(grpShot);

    // Defaults: primary 5.0 to 20.0 percent, tolerance 0.0 to 30.0 percent.
    edtMinVal = ValueEdit(QStringLiteral("5.0"), "edtMinVal", panel);
    edtMaxVal = ValueEdit(QStringLiteral("20.0"), "edtMaxVal", panel);
    edtErrMinVal = ValueEdit(QStringLiteral("0.0"), "edtErrMinVal", panel);
    edtErrMaxVal = ValueEdit(QStringLiteral("30.0"), "edtErrMaxVal", panel);
    EditorLayout()->addWidget(new QLabel(QStringLiteral("命中所选场数的媒体比例："), panel));
    auto *primary = new QHBoxLayout;
    primary->addWidget(edtMinVal);
    primary->addWidget(new QLabel(QStringLiteral("~"), panel));
    primary->addWidget(edtMaxVal);
    primary->addWidget(new QLabel(QStringLiteral("%"), panel));
    primary->addStretch(1);
    EditorLayout()->addLayout(primary);
    auto *secondary = new QHBoxLayout;
    secondary->addWidget(new QLabel(QStringLiteral("容错范围："), panel));
    secondary->addWidget(edtErrMinVal);
    secondary->addWidget(new QLabel(QStringLiteral("~"), panel));
    secondary->addWidget(edtErrMaxVal);
    secondary->addWidget(new QLabel(QStringLiteral("%"), panel));
    secondary->addStretch(1);
    EditorLayout()->addLayout(secondary);

    auto *mediaHead = new QHBoxLayout;
    mediaHead->addWidget(new QLabel(QStringLiteral("媒体推荐投注："), panel));
    lblMTInfo = new QLabel(panel);
    lblMTInfo->setObjectName(QStringLiteral("lblMTInfo"));
    mediaHead->addStretch(1);
    mediaHead->addWidget(lblMTInfo);
    EditorLayout()->addLayout(mediaHead);
    lstMT = new QListWidget(panel);
    lstMT->setObjectName(QStringLiteral("lstMT"));
    // Extended selection lets "删除" remove several entries at once.
    lstMT->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EditorLayout()->addWidget(lstMT, 1);
    btnAddMedia = Button(QStringLiteral("添加"), "btnAddMedia", panel);
    btnEdit = Button(QStringLiteral("修改"), "btnEdit", panel);
    btnDeleteMedia = Button(QStringLiteral("删除"), "btnDeleteMedia", panel);
    btnClearMedia = Button(QStringLiteral("清空"), "btnClearMedia", panel);
    btnLoadChip = Button(QStringLiteral("导入"), "btnLoadChip", panel);
    btnSaveChip = Button(QStringLiteral("导出"), "btnSaveChip", panel);
    // The export button is hidden but still wired below.
    btnSaveChip->hide();
    auto *mediaButtons = new QHBoxLayout;
    for (QPushButton *b : {btnAddMedia, btnEdit, btnDeleteMedia, btnClearMedia, btnLoadChip, btnSaveChip})
        mediaButtons->addWidget(b);
    EditorLayout()->addLayout(mediaButtons);

    Wire(btnAddMedia, [this] { btnAddMediaClick(); });
    Wire(btnEdit, [this] { btnEditClick(); });
    Wire(btnDeleteMedia, [this] { btnDeleteMediaClick(); });
    Wire(btnClearMedia, [this] { btnClearMediaClick(); });
    Wire(btnLoadChip, [this] { btnLoadChipClick(); });
    Wire(btnSaveChip, [this] { btnSaveChipClick(); });
    // Double-click goes through RunGuarded, like the other commands.
    connect(lstMT, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { btnEditClick(); }); });
    ConnectGuarded(lstMT, &QListWidget::currentRowChanged, this, [this] { UpdateMediaInfo(); });
    // The filter has no range of a line to chart.
    btnHisFlt->setEnabled(false);
    // Sets the label to "0/0" for the empty list.
    UpdateMediaInfo();
}

std::unique_ptr<TFilter> TfrmFltHitFB::CreateFilter()
{
    return std::make_unique<THitFBFilter>();
}

QString TfrmFltHitFB::BuildLine()
{
    QString mask;
    for (const QCheckBox *box : chkShot)
        mask += box->isChecked() ? QLatin1Char('Y') : QLatin1Char('n');
    if (!mask.contains(QLatin1Char('Y'))) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一个命中场数！"));
        return QString();
    }
    return mask + QLatin1Char(':') + edtMinVal->text() + QLatin1Char('~') + edtMaxVal->text() + QLatin1Char('|') +
           edtErrMinVal->text() + QLatin1Char('~') + edtErrMaxVal->text();
}

void TfrmFltHitFB::LoadLine(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // A missing ":" or a mask shorter than four characters is rejected.
    if (colon < 4)
        return;
    for (size_t k = 0; k < chkShot.size(); ++k)
        chkShot[k]->setChecked(qsizetype(k) < colon && line[qsizetype(k)] == QLatin1Char('Y'));
    QStringView primary;
    QStringView secondary;
    // Without a "|", the whole text after ":" is used as the primary range.
    if (!CondParse::SplitAt(QStringView(line).mid(colon + 1), QLatin1Char('|'), primary, secondary))
        primary = QStringView(line).mid(colon + 1);
    SetRange(primary, edtMinVal, edtMaxVal);
    SetRange(secondary, edtErrMinVal, edtErrMaxVal);
}

QString TfrmFltHitFB::GetWholeCondition()
{
    const QStringList media = Media();
    // The media list is required; without it no whole condition is written.
    if (media.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少录入一个以上媒体推荐复式！"));
        return QString();
    }
    // The media come first, separated by ";", so SetWholeCondition can take them back as the first
    // line.
    return THitFBFilter::EncodeMedia(media) + QLatin1Char(';') + TfrmSupFltBase::GetWholeCondition();
}

void TfrmFltHitFB::SetWholeCondition(const QString &text)
{
    QStringList lines = ConditionLines(TSupFilter::DecodeLines(text));
    // The first line is always read as media, so a text without media would lose its first
    // condition line here.
    if (!lines.isEmpty())
        SetMedia(THitFBFilter::DecodeMedia(lines.takeFirst()));
    Lines = lines;
    // -1 redisplays the list without pointing at a particular line.
    RefreshList(-1);
}

QStringList TfrmFltHitFB::Media() const
{
    QStringList media;
    for (int i = 0; i < lstMT->count(); ++i)
        media << lstMT->item(i)->text();
    return media;
}

void TfrmFltHitFB::SetMedia(const QStringList &media)
{
    lstMT->clear();
    lstMT->addItems(media);
    UpdateMediaInfo();
}

QString TfrmFltHitFB::EditBet(const QString &text)
{
    return TfrmChipEdit::EditCode(this, text);
}

void TfrmFltHitFB::btnAddMediaClick()
{
    const QString bet = EditBet(QString());
    if (bet.isEmpty())
        return;
    lstMT->addItem(bet);
    lstMT->setCurrentRow(lstMT->count() - 1);
    UpdateMediaInfo();
}

void TfrmFltHitFB::btnEditClick()
{
    QListWidgetItem *item = lstMT->currentItem();
    // In extended selection, a current item need not be selected; only a selected one is edited.
    if (!item || !item->isSelected())
        return;
    const QString bet = EditBet(item->text());
    // An empty result keeps the old text. The count does not change, so the label is not
    // refreshed.
    if (!bet.isEmpty())
        item->setText(bet);
}

void TfrmFltHitFB::btnDeleteMediaClick()
{
    // Deleting a QListWidgetItem removes it from the list, and selectedItems() returns a separate
    // list, so deleting while looping is sound.
    for (QListWidgetItem *item : lstMT->selectedItems())
        delete item;
    UpdateMediaInfo();
}

void TfrmFltHitFB::btnClearMediaClick()
{
    lstMT->clear();
    UpdateMediaInfo();
}

void TfrmFltHitFB::btnLoadChipClick()
{
    // Filter pairs are written as "description|pattern".
    const QString file = SelectOpenFile(
        QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm|超级媒体文件(*.lsm)|*.lsm"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty())
        return;
    QStringList bets;
    // The .lsm extension is matched without regard to case; every other file is read as a bet
    // file.
    if (file.endsWith(QStringLiteral(".lsm"), Qt::CaseInsensitive)) {
        QStringList lines;
        // A failed read leaves the list unchanged.
        if (!ReadChosenTextLines(file, lines))
            return;
        // The forecast of every media line; the range lines have none.
        for (const QString &line : std::as_const(lines)) {
            const QString forecast = SupMediaFile::Forecast(line);
            if (!forecast.isEmpty())
                bets << forecast;
        }
    } else if (!ReadChosenBetFile(file, bets)) {
        return;
    }
    // Imported bets are appended after the existing entries, with no duplicate check.
    lstMT->addItems(bets);
    UpdateMediaInfo();
}

void TfrmFltHitFB::btnSaveChipClick()
{
    const QString file = SelectSaveFile(QStringLiteral("投注结果文件(*.txt)|*.txt"), AppSession().WorkFiles[wfUserDir],
                                        QStringLiteral("分组分布过滤投注结果.txt"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    try {
        // The entries are joined with CRLF and written in GBK. Only FileIO::EFileError is caught
        // and shown as a warning.
        FileIO::WriteTextGbk(file, TextCodec::JoinLinesCrLf(Media()));
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}

void TfrmFltHitFB::UpdateMediaInfo()
{
    // The row is 0-based, so row 2 of 5 shows "3/5", and no current row shows "0/5".
    lblMTInfo->setText(QStringLiteral("%1/%2").arg(lstMT->currentRow() + 1).arg(lstMT->count()));
}

void RegisterHitFBWindow()
{
    // The window keeps its own caption; the tolerance assistant fills its boxes directly.
    RegisterFilterEditor(THitFBFilter::FilterName(), [](TFilter &filter) {
        // The window lives only for this one edit of the filter.
        TfrmFltHitFB window;
        return EditFilterInWindow(filter, window, false);
    });
}

namespace {

// Constructed with RegisterHitFBWindow during static initialization.
const TFilterWindowRegistration kWindows(RegisterHitFBWindow);

} // namespace
