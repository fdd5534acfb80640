/*
 * Builds the single-value exclusion editor on the fuzzy-filter base. The base's range and
 * keep/delete widgets are hidden, and a metric list plus a value box take their place. Lines are
 * "mask:metric:value". BuildLine and 全加 refuse a mask with no ticked position, and LoadLine splits
 * a line at its first two colons. For the history-condition generator, only generation by metric
 * type is answered: each type name yields a line holding the draw's own value of that metric.
 */
#include "FltOneValDelForm.h"

#include "CondLineText.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "Filter_CommFz.h"
#include "Filter_OneValDel.h"
#include "frmHisCond.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kHelpContext = 474;
constexpr int kLastValue = 500;
// The generator's page of generation by metric type.
constexpr int kTypePage = 2;

QString Warning()
{
    return QStringLiteral("对不起，请正确设置条件参数！");
}

} // namespace

TfrmOneValDel::TfrmOneValDel(QWidget *parent)
    : TfrmStdFzFltBase(parent)
{
    setWindowTitle(QStringLiteral("单值排除过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    Label3 = new QLabel(QStringLiteral("排除符合以下条件的单值"), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    ExtraLayout()->addWidget(Label3);
    cbxItem = new QComboBox(panel);
    cbxItem->setObjectName(QStringLiteral("cbxItem"));
    cbxItem->addItems(TOneValDelFilter::MetricNames());
    cbxItem->setCurrentIndex(0);
    cbxVal = new QComboBox(panel);
    cbxVal->setObjectName(QStringLiteral("cbxVal"));
    cbxVal->setEditable(true);
    for (int v = 0; v <= kLastValue; ++v)
        cbxVal->addItem(QString::number(v));
    // Index 2 is the value "2", since item i holds the number i.
    cbxVal->setCurrentIndex(2);
    auto *item = new QHBoxLayout;
    item->addWidget(cbxItem, 1);
    item->addWidget(new QLabel(QStringLiteral("="), panel));
    item->addWidget(cbxVal);
    ExtraLayout()->addLayout(item);

    RzButton2 = new QPushButton(QStringLiteral("全加 =>"), panel);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    RzButton3 = new QPushButton(QStringLiteral("历史生成"), panel);
    RzButton3->setObjectName(QStringLiteral("RzButton3"));
    RzButton1 = new QPushButton(QStringLiteral("容错助手"), panel);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    // Copies the enabled state of the base's tolerance button once; later changes to ErrHelpBtn
    // are not mirrored.
    RzButton1->setEnabled(ErrHelpBtn->isEnabled());
    auto *commands = new QHBoxLayout;
    commands->addWidget(RzButton2);
    commands->addWidget(RzButton3);
    commands->addWidget(RzButton1);
    commands->addStretch(1);
    ExtraLayout()->addLayout(commands);

    // Every line excludes its one value: no range and no keep/delete.
    for (QWidget *w : std::initializer_list<QWidget *>{cbxMin, cbxMax, lblRange, radKeep, radDelete})
        w->hide();
    btnHisFlt->show();
    btnBatFltAide->hide();

    Wire(RzButton1, [this] { ErrHelpBtnClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
    Wire(RzButton3, [this] { RzButton3Click(); });
}

std::unique_ptr<TFilter> TfrmOneValDel::CreateFilter()
{
    return std::make_unique<TOneValDelFilter>();
}

QString TfrmOneValDel::BuildLine()
{
    const QString mask = GetTeamMask();
    if (!CondLineText::MaskHasPosition(mask)) {
        TShareFunc::ShowWarning(Warning());
        return QString();
    }
    // Example: mask "YYYnnn", metric "号码和值" and value "7" give "YYYnnn:号码和值:7".
    return mask + QLatin1Char(':') + cbxItem->currentText() + QLatin1Char(':') + cbxVal->currentText();
}

void TfrmOneValDel::LoadLine(const QString &line)
{
    TfrmStdFzFltBase::LoadLine(line);
    const qsizetype first = line.indexOf(QLatin1Char(':'));
    SetTeamMask(first < 0 ? line : line.left(first));
    // A line without ':' sets only the positions; the metric and value keep their earlier
    // selection.
    if (first < 0)
        return;
    const QString rest = line.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(':'));
    SelectEntry(cbxItem, second < 0 ? rest : rest.left(second));
    // With no second ':', the whole rest is the metric and the value is looked up as empty text.
    SelectEntry(cbxVal, second < 0 ? QString() : rest.mid(second + 1));
}

QString TfrmOneValDel::GetAssistantCondition()
{
    return cbxItem->currentText() + QLatin1Char(':') + GetTeamMask();
}

void TfrmOneValDel::GenByHitCount(const QString &, const QString &, QString &)
{
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

void TfrmOneValDel::GenByGroupCount(const QString &, int, int, QString &)
{
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

void TfrmOneValDel::GenByType(const QString &Draw, const QString &Types, const QString &, QString &Lines)
{
    const QString mask = GetTeamMask();
    // The issue and BigCodeMin come from the session's current context and feed every value
    // computed below.
    const TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    QStringList lines;
    // Empty entries in Types are skipped and ValueMask is not used. Example: Types "A,,B" yields
    // two lines joined by CR LF, with no trailing separator.
    for (const QString &name : Types.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int v = TCodeCountFilter::DrawValue(name, Draw, mask, nullptr, context.Issue, context.BigCodeMin);
        lines << mask + QLatin1Char(':') + name + QLatin1Char(':') + QString::number(v);
    }
    Lines = lines.join(QStringLiteral("\r\n"));
}

void TfrmOneValDel::RzButton2Click()
{
    const QString mask = GetTeamMask();
    if (!CondLineText::MaskHasPosition(mask)) {
        TShareFunc::ShowWarning(Warning());
        return;
    }
    // Adds one line per metric, all with the same value. Lines already in the list are not checked
    // for, so repeated clicks add duplicates.
    for (int i = 0; i < cbxItem->count(); ++i)
        Lines << mask + QLatin1Char(':') + cbxItem->itemText(i) + QLatin1Char(':') + cbxVal->currentText();
    // Passes the index of the last appended line.
    RefreshList(int(Lines.size()) - 1);
}

void TfrmOneValDel::RzButton3Click()
{
    // The condition is read before the dialog so that the generated text can be appended to it.
    const QString kept = GetCondition();
    QStringList names;
    for (int i = 0; i < cbxItem->count(); ++i)
        names << cbxItem->itemText(i);
    QString lines;
    ShowHisCondForm(&TfrmHisCondFace::CreateWindow, this, QString(), lines, kTypePage, QString(),
                    names.join(QLatin1Char(',')), 0);
    // A cancelled or empty result leaves the condition untouched.
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

void RegisterOneValDelWindow()
{
    // The factory ignores the filter argument and always builds a fresh window.
    RegisterFilterWindow(TOneValDelFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmOneValDel>(); });
}

namespace {

// Registers RegisterOneValDelWindow during this file's static initialization.
const TFilterWindowRegistration kWindows(RegisterOneValDelWindow);

} // namespace
