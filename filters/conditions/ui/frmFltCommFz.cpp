/*
 * One window class serves all five count-filter kinds. SetKind uses TCodeCountFilter's metric list
 * and the kKinds row for the kind to fill the range lists, set the initial range, show or hide "全加
 * =>" and choose the help topic. CreateFilter then builds the filter of the stored kind. Range and
 * assistant texts put the selected metric before the rest, as in "metric:...", and SetRangeText
 * splits that prefix off again. The IHisCond callbacks compute each named metric of a draw through
 * TCodeCountFilter::DrawValue and write it as an exact "v-v" range.
 */
#include "frmFltCommFz.h"

#include "CondLineText.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "Filter_CommFz.h"
#include "FltWindowServices.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One row per kind, in the order 0..4.
struct TKindLook
{
    int rangeMax; // the range lists offer 0 .. rangeMax (-1: CodeMax of the current lottery)
    int min;
    int max;
    bool addAll;
    int helpContext;
};

// Example: kind 1 offers lists 0..380, starts at 18-180, shows "全加 =>" and uses topic 444. Kind
// 4's -1 makes its lists end at the lottery's CodeMax, and it starts at 2-18.
const TKindLook kKinds[] = {
    {10, 0, 4, true, 442}, {380, 18, 180, true, 444}, {10, 0, 4, true, 443}, {500, 30, 80, false, 903}, {-1, 2, 18, false, 909},
};

// Replaces the items with last + 1 entries "0" .. last.
void FillNumbers(QComboBox *box, int last)
{
    box->clear();
    for (int v = 0; v <= last; ++v)
        box->addItem(QString::number(v));
}

} // namespace

TfrmFltCommFz::TfrmFltCommFz(QWidget *parent)
    : TfrmStdFzFltBase(parent)
{
    setWindowTitle(QStringLiteral("分组号码个数过滤"));
    QWidget *panel = EditorPanel();
    Label3 = new QLabel(QStringLiteral("[条件设置]"), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    cbxFzType = new QComboBox(panel);
    cbxFzType->setObjectName(QStringLiteral("cbxFzType"));
    auto *type = new QHBoxLayout;
    type->addWidget(Label3);
    type->addWidget(cbxFzType, 1);
    ExtraLayout()->addLayout(type);

    RzButton2 = new QPushButton(QStringLiteral("全加 =>"), panel);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    HisConBtn = new QPushButton(QStringLiteral("历史生成"), panel);
    HisConBtn->setObjectName(QStringLiteral("HisConBtn"));
    RzButton1 = new QPushButton(QStringLiteral("容错助手"), panel);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(RzButton2);
    commands->addWidget(HisConBtn);
    commands->addWidget(RzButton1);
    commands->addStretch(1);
    ExtraLayout()->addLayout(commands);
    // RzButton1 is this window's tolerance assistant.
    RzButton1->setEnabled(ErrHelpBtn->isEnabled());
    ErrHelpBtn->hide();
    btnHisFlt->show();

    Wire(RzButton1, [this] { ErrHelpBtnClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
    Wire(HisConBtn, [this] { HisConBtnClick(); });
    // Kind 0 fills the window straight away; the registered factory may switch kind afterwards.
    SetKind(0);
}

void TfrmFltCommFz::SetKind(int kind)
{
    // A kind outside 0..4 leaves everything unchanged, m_kind included, so kKinds is never indexed
    // out of range.
    if (kind < 0 || kind > 4)
        return;
    m_kind = kind;
    cbxFzType->clear();
    cbxFzType->addItems(TCodeCountFilter::KindMetrics(kind));
    cbxFzType->setCurrentIndex(0);
    const TKindLook &look = kKinds[kind];
    // CodeMax is read at the time of the call, not when the table is built.
    const int last = look.rangeMax >= 0 ? look.rangeMax : AppSession().Lottery.RuleA.CodeMax;
    FillNumbers(cbxMin, last);
    FillNumbers(cbxMax, last);
    SelectEntry(cbxMin, QString::number(look.min));
    SelectEntry(cbxMax, QString::number(look.max));
    RzButton2->setVisible(look.addAll);
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", look.helpContext);
}

std::unique_ptr<TFilter> TfrmFltCommFz::CreateFilter()
{
    return TCodeCountFilter::CreateOfKind(m_kind);
}

QString TfrmFltCommFz::GetAssistantCondition()
{
    return cbxFzType->currentText() + QLatin1Char(':') + GetTeamMask();
}

QString TfrmFltCommFz::GetRangeText()
{
    return cbxFzType->currentText() + QLatin1Char(':') + TfrmStdFzFltBase::GetRangeText();
}

void TfrmFltCommFz::SetRangeText(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Without a ":", the whole text is taken as the metric name and the range is left as it is.
    cbxFzType->setCurrentIndex(cbxFzType->findText(colon < 0 ? text : text.left(colon)));
    if (colon >= 0)
        TfrmStdFzFltBase::SetRangeText(text.mid(colon + 1));
}

QString TfrmFltCommFz::DrawLines(const QString &draw, const QString &types, const QString &mask,
                                 const QString &prefix) const
{
    // Lines of 号码遗漏总值 and 号码偏度 read the draws in memory.
    std::shared_ptr<const TDrawHistory> draws;
    // The context supplies the draws, the issue and BigCodeMin. When the draws are not a
    // TDrawHistory, the cast yields null and DrawValue receives nullptr.
    const TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    draws = std::dynamic_pointer_cast<const TDrawHistory>(context.Draws);
    QString lines;
    for (const QString &name : types.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int v = TCodeCountFilter::DrawValue(name, draw, mask, draws.get(), context.Issue, context.BigCodeMin);
        // Writing v as RangeText(v, v) keeps exactly the draw's value. Example: with an empty
        // prefix, metric 号码和值 and v = 95, the line is "号码和值:" + RangeText(95, 95) + CR LF.
        lines += prefix + name + QLatin1Char(':') + CondLineText::RangeText(v, v) + QStringLiteral("\r\n");
    }
    return lines;
}

void TfrmFltCommFz::GenByType(const QString &Draw, const QString &Types, const QString &, QString &Lines)
{
    // Uses the window's own team mask with no prefix; the value mask argument is ignored.
    Lines = DrawLines(Draw, Types, GetTeamMask(), QString());
}

void TfrmFltCommFz::GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines)
{
    // Each line starts with the polarity from radKeep, then the generator's mask and ":", e.g.
    // "K|" + mask + ":" followed by the metric.
    Lines = DrawLines(Draw, Types, PositionMask,
                      (radKeep->isChecked() ? QStringLiteral("K|") : QStringLiteral("D|")) + PositionMask + QLatin1Char(':'));
}

void TfrmFltCommFz::RzButton2Click()
{
    // A mask with no position gives a warning and adds nothing.
    if (!CondLineText::MaskHasPosition(GetTeamMask())) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return;
    }
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    // The prefix is the line up to its first ":", i.e. polarity and mask. If there is no ":",
    // indexOf gives -1 and left(-1) returns the whole line.
    const QString prefix = line.left(line.indexOf(QLatin1Char(':')));
    const QString range = TfrmStdFzFltBase::GetRangeText();
    for (int i = 0; i < cbxFzType->count(); ++i) {
        // Every metric gets the same range, and the list is refreshed after each added line.
        Lines << prefix + QLatin1Char(':') + cbxFzType->itemText(i) + QLatin1Char(':') + range;
        RefreshList(int(Lines.size()) - 1);
    }
}

void TfrmFltCommFz::HisConBtnClick()
{
    // The current condition is saved first, and the generated lines are appended to it.
    const QString kept = GetCondition();
    QStringList names;
    for (int i = 0; i < cbxFzType->count(); ++i)
        names << cbxFzType->itemText(i);
    QString lines;
    // The generator receives all metric names of the kind, joined by commas.
    ShowHisCondForm(&Tfrmhiscondface2::CreateWindow, this, QString(), lines, 0, QString(), names.join(QLatin1Char(',')), 0);
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

void RegisterCommFzWindows()
{
    for (int kind = 0; kind < 5; ++kind)
        RegisterFilterWindow(TCodeCountFilter::KindName(kind), [](const TFilter &filter) {
            auto window = std::make_unique<TfrmFltCommFz>();
            if (const auto *f = dynamic_cast<const TCodeCountFilter *>(&filter))
                window->SetKind(f->Kind);
            return std::unique_ptr<TfrmFltBase>(std::move(window));
        });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterCommFzWindows);

} // namespace
