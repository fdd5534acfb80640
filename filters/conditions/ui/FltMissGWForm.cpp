/*
 * Builds the editor of the missing-tail filter and turns its lines into widget state and back. The
 * issue list is loaded once in the constructor. Choosing an issue, or loading a line, runs
 * cbxHisIssueChange, which refills both digit boxes from that draw, so a line's own digits must be
 * written after it. A line stores the draw as its index in cbxHisIssue, which is its place among
 * the issues before the current one, not an issue number.
 */
#include "FltMissGWForm.h"

#include "CommandGuard.h"
#include "FltCoolForm.h"
#include "Filter_MissGW.h"
#include "ShotCountFram.h"
#include "StrConv.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int kHelpContext = 477;
// Matches the validator's limit of at most ten digits.
constexpr int kDigitChars = 10;

QLineEdit *DigitEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Only the digits 0-9, at most ten.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit));
    edit->setMaxLength(kDigitChars);
    return edit;
}

} // namespace

TfrmFltMissGW::TfrmFltMissGW(QWidget *parent)
    : TfrmSupFlt(parent)
{
    setWindowTitle(QStringLiteral("遗漏尾数过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("历史期号"), panel), 0, 0);
    cbxHisIssue = new QComboBox(panel);
    cbxHisIssue->setObjectName(QStringLiteral("cbxHisIssue"));
    grid->addWidget(cbxHisIssue, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("开奖结果"), panel), 1, 0);
    lblKjNum = new QLabel(panel);
    lblKjNum->setObjectName(QStringLiteral("lblKjNum"));
    grid->addWidget(lblKjNum, 1, 1);
    auto *kinds = new QButtonGroup(panel);
    radHisGW = new QRadioButton(QStringLiteral("开奖尾数"), panel);
    radHisGW->setObjectName(QStringLiteral("radHisGW"));
    edtHisGW = DigitEdit("edtHisGW", panel);
    radMissGW = new QRadioButton(QStringLiteral("遗漏尾数"), panel);
    radMissGW->setObjectName(QStringLiteral("radMissGW"));
    edtMissGW = DigitEdit("edtMissGW", panel);
    kinds->addButton(radHisGW);
    kinds->addButton(radMissGW);
    // The missing-tail kind starts checked; 累加 likewise starts checked below.
    radMissGW->setChecked(true);
    grid->addWidget(radHisGW, 2, 0);
    grid->addWidget(edtHisGW, 2, 1);
    grid->addWidget(radMissGW, 3, 0);
    grid->addWidget(edtMissGW, 3, 1);
    BodyLayout()->addLayout(grid);

    auto *counting = new QHBoxLayout;
    auto *repeats = new QButtonGroup(panel);
    counting->addWidget(new QLabel(QStringLiteral("重尾计数："), panel));
    rdbInc = new QRadioButton(QStringLiteral("累加"), panel);
    rdbInc->setObjectName(QStringLiteral("rdbInc"));
    rdbUnInc = new QRadioButton(QStringLiteral("不累加"), panel);
    rdbUnInc->setObjectName(QStringLiteral("rdbUnInc"));
    repeats->addButton(rdbInc);
    repeats->addButton(rdbUnInc);
    rdbInc->setChecked(true);
    counting->addWidget(rdbInc);
    counting->addWidget(rdbUnInc);
    counting->addStretch(1);
    BodyLayout()->addLayout(counting);

    fraShotCount1 = new TfraShotCount(panel);
    fraShotCount1->setObjectName(QStringLiteral("fraShotCount1"));
    fraShotCount1->RzLabel1->setText(QStringLiteral("[出尾个数]"));
    BodyLayout()->addWidget(fraShotCount1);
    auto *note = new QLabel(QStringLiteral("注：可手工输入尾数值。"), panel);
    note->setObjectName(QStringLiteral("RzLabel4"));
    BodyLayout()->addWidget(note);

    // The base's tolerance-assistant button is this window's RzButton1.
    RzButton1 = SzcErrHelpBtn;
    btnBatFltAide->hide();
    btnHisFlt->show();
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    // activated is emitted only on a user's choice, not on programmatic setCurrentIndex, so
    // LoadIssues and SetLineBody call cbxHisIssueChange themselves.
    connect(cbxHisIssue, &QComboBox::activated, this, [this] { RunGuarded([this] { cbxHisIssueChange(); }); });

    QStringList issues;
    // Without dmLottery the list stays empty and LoadIssues leaves no draw chosen.
    if (dmLottery)
        issues = dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    LoadIssues(issues, AppSession().Issue);
}

std::unique_ptr<TFilter> TfrmFltMissGW::CreateFilter()
{
    return std::make_unique<TMissGWFilter>();
}

void TfrmFltMissGW::LoadIssues(const QStringList &issuesNewestFirst, const QString &current)
{
    // Example: list 105, 104, 103 with current 104 gives at = 1, so the box holds only 103. When
    // current is absent, the whole list is shown, newest included.
    const qsizetype at = issuesNewestFirst.indexOf(current);
    cbxHisIssue->clear();
    cbxHisIssue->addItems(at < 0 ? issuesNewestFirst : issuesNewestFirst.mid(at + 1));
    // An empty list gives index -1, so cbxHisIssueChange reads no draw.
    cbxHisIssue->setCurrentIndex(cbxHisIssue->count() > 0 ? 0 : -1);
    cbxHisIssueChange();
}

void TfrmFltMissGW::cbxHisIssueChange()
{
    QString draw;
    // With no chosen issue or no data module, the draw stays empty and the label is cleared.
    if (cbxHisIssue->currentIndex() >= 0 && dmLottery)
        draw = dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, cbxHisIssue->currentText(), 0, false);
    lblKjNum->setText(draw);
    QString tails;
    // A draw that fails conversion with EConvertError leaves no tails. edtHisGW is then emptied,
    // and edtMissGW is derived from that same empty text.
    try {
        tails = TVqmResult::TailDigits(TVqmResult::CodesToBytes(draw));
    } catch (const EConvertError &) {
        tails.clear();
    }
    edtHisGW->setText(tails);
    edtMissGW->setText(TVqmResult::MissingDigits(tails));
}

QString TfrmFltMissGW::GetLineBody()
{
    const bool his = radHisGW->isChecked();
    // Example: issue index 3, 累加 and missing digits "0257" give "M3\0257:", followed by the
    // frame's checked counts.
    return (his ? QStringLiteral("H") : QStringLiteral("M")) + QString::number(cbxHisIssue->currentIndex())
        + (rdbInc->isChecked() ? QLatin1Char('\\') : QLatin1Char('/')) + (his ? edtHisGW : edtMissGW)->text()
        + QLatin1Char(':') + fraShotCount1->GetCheckedText();
}

void TfrmFltMissGW::SetLineBody(const QString &body)
{
    const bool his = body.startsWith(QLatin1Char('H'));
    (his ? radHisGW : radMissGW)->setChecked(true);
    const QString text = body.mid(1);
    // Only '/' marks 不累加; any body without '/' is read as 累加 and split at '\'.
    const bool cumulative = !text.contains(QLatin1Char('/'));
    (cumulative ? rdbInc : rdbUnInc)->setChecked(true);
    qsizetype sep = text.indexOf(cumulative ? QLatin1Char('\\') : QLatin1Char('/'));
    // Without a separator, the whole text is taken as the index and the rest is empty, because mid
    // starts past the end.
    if (sep < 0)
        sep = text.size();
    // An index the list does not hold leaves no draw chosen.
    bool ok = false;
    const int index = text.left(sep).toInt(&ok);
    cbxHisIssue->setCurrentIndex(ok && index >= 0 && index < cbxHisIssue->count() ? index : -1);
    // Recomputes both boxes from the chosen draw before the line's digits are written; in the
    // reverse order, the recomputation would overwrite the stored digits.
    cbxHisIssueChange();
    const QString rest = text.mid(sep + 1);
    (his ? edtHisGW : edtMissGW)->setText(TShareFunc::TextBefore(rest, QStringLiteral(":")));
    fraShotCount1->SetCheckedText(TShareFunc::TextAfter(rest, QStringLiteral(":")));
}

QString TfrmFltMissGW::GetAssistantCondition()
{
    return (radHisGW->isChecked() ? QStringLiteral("开奖尾数个数") : QStringLiteral("遗漏尾数个数"))
        + (rdbInc->isChecked() ? QLatin1Char('\\') : QLatin1Char('/'));
}

void TfrmFltMissGW::btnHisFltClick()
{
    CheckCountRange(*fraShotCount1, RunFilterAssistant());
}

void RegisterMissGWWindow()
{
    // The factory ignores the filter it is given, so each window starts from the constructor's
    // defaults.
    RegisterFilterWindow(TMissGWFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltMissGW>(); });
}

namespace {

// Built during this file's static initialization, passing RegisterMissGWWindow to the registration
// object.
const TFilterWindowRegistration kWindows(RegisterMissGWWindow);

} // namespace
