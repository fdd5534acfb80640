/*
 * One editor class serves two filters, difference combinations and sum combinations, and
 * SetFilterKind must choose between them before use. SetFilterKind decides which position boxes
 * show and fills the value list so that row i holds value i + 1; Mask, LoadLine and CheckValues
 * rely on that order. Lines are "D|" or "K|", then a Y/n mask over the shown boxes, ":VAL=" and
 * the two-digit values. The history generator gets one line per draw and position mask, built by
 * SubCombHistoryLine with the window's current keep/delete choice.
 */
#include "FltSubFrom.h"

#include "CondEditorParts.h"
#include "CondLineText.h"
#include "Filter_SubComb.h"
#include "FltWindowServices.h"
#include "HisCondGen.h"
#include "StrConv.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTwoPositions = QStringLiteral("只能对两个号码位进行统计，请重新选择号码位！");
// Position boxes a window can show; the eighth exists but is never shown.
constexpr int kShownBoxes = 7;

} // namespace

TfrmFltSub::TfrmFltSub(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    QWidget *panel = EditorPanel();
    grpNumber = new QGroupBox(QStringLiteral("号码选择(&c)"), panel);
    grpNumber->setObjectName(QStringLiteral("grpNumber"));
    auto *boxes = new QGridLayout(grpNumber);
    // Four boxes per row: boxes 1 to 4 sit on the first row and 5 to 8 on the second. All start
    // hidden until SetFilterKind shows some.
    for (int i = 0; i < int(chkSum.size()); ++i) {
        chkSum[size_t(i)] = new QCheckBox(QStringLiteral("%1号").arg(i + 1), grpNumber);
        chkSum[size_t(i)]->setObjectName(QStringLiteral("chkSum%1").arg(i + 1));
        chkSum[size_t(i)]->hide();
        boxes->addWidget(chkSum[size_t(i)], i / 4, i % 4);
    }
    EditorLayout()->addWidget(grpNumber);

    lblCaption = new QLabel(panel);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    EditorLayout()->addWidget(lblCaption);

    chkGrpSub = new QListWidget(panel);
    chkGrpSub->setObjectName(QStringLiteral("chkGrpSub"));
    chkGrpSub->setViewMode(QListView::ListMode);
    chkGrpSub->setFlow(QListView::LeftToRight);
    chkGrpSub->setWrapping(true);
    chkGrpSub->setResizeMode(QListView::Adjust);
    chkGrpSub->setGridSize(QSize(48, 22)); // five columns
    EditorLayout()->addWidget(chkGrpSub, 1);
    btnSelAll = NewButton(QStringLiteral("全选"), "btnSelAll", panel);
    btnClearAll = NewButton(QStringLiteral("全清"), "btnClearAll", panel);
    btnUnSel = NewButton(QStringLiteral("反选"), "btnUnSel", panel);
    auto *valueRow = new QHBoxLayout;
    valueRow->addStretch(1);
    for (QPushButton *b : {btnSelAll, btnClearAll, btnUnSel})
        valueRow->addWidget(b);
    EditorLayout()->addLayout(valueRow);

    radDel = CondEditorParts::NewRadio(QStringLiteral("滤除　符合条件的投注"), "radDel", panel);
    radKeep = CondEditorParts::NewRadio(QStringLiteral("保留"), "radKeep", panel);
    CondEditorParts::AddOperationBox(radDel, radKeep, EditorLayout(), panel);

    RzButton2 = NewButton(QStringLiteral("历史生成"), "RzButton2", panel);
    auto *commands = new QHBoxLayout;
    commands->addWidget(RzButton2);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);

    // The base's tolerance button is this window's "容错助手"; the lines have no range to fit.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->show();
    lblInfo->hide();
    btnBatFltAide->hide();

    Wire(btnSelAll, [this] { SetAllValues(Qt::Checked); });
    Wire(btnClearAll, [this] { SetAllValues(Qt::Unchecked); });
    Wire(btnUnSel, [this] { InvertValues(); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
}

void TfrmFltSub::SetFilterKind(int kind)
{
    m_kind = kind;
    // Example: five numbers per bet shows boxes 1 to 5, while eight still shows only seven. Shown
    // boxes always form a leading run, so mask character k belongs to box k.
    const int shown = std::min(AppSession().Lottery.RuleA.CodeCount, kShownBoxes);
    for (int i = 0; i < int(chkSum.size()); ++i)
        chkSum[size_t(i)]->setVisible(i < shown);
    int n = 0;
    if (kind == 0) {
        lblCaption->setText(QStringLiteral("以上被选号码中任意两个号码之差\n(绝对值)必须出现以下差值之一"));
        // Example: CodeMax 33 gives differences 1..32, and the sum branch gives 1..65. Any kind
        // other than 0 takes the sum caption, though registration passes only 0 and 1.
        n = AppSession().Lottery.RuleA.CodeMax - 1;
    } else {
        lblCaption->setText(QStringLiteral("以上被选号码中任意两个号码之和\n必须出现以下和值之一"));
        n = 2 * AppSession().Lottery.RuleA.CodeMax - 1;
    }
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kind == 0 ? 475 : 476);
    // Rebuilding drops earlier checks; the item at row v − 1 holds the value v.
    chkGrpSub->clear();
    for (int v = 1; v <= n; ++v) {
        auto *item = new QListWidgetItem(QString::number(v), chkGrpSub);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::unique_ptr<TFilter> TfrmFltSub::CreateFilter()
{
    // Only kind 1 creates the sum filter; any other kind creates the difference filter.
    if (m_kind == 1)
        return std::make_unique<TSumCombFilter>();
    return std::make_unique<TSubCombFilter>();
}

QString TfrmFltSub::Prefix() const
{
    return radDel->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|");
}

QString TfrmFltSub::Mask() const
{
    QString mask;
    // isHidden reflects SetFilterKind even before the window is shown, when isVisible would be
    // false for every box. Example: with five boxes shown and boxes 1 and 3 checked, the mask is
    // "YnYnn".
    for (QCheckBox *box : chkSum)
        if (!box->isHidden())
            mask += box->isChecked() ? QLatin1Char('Y') : QLatin1Char('n');
    return mask;
}

QString TfrmFltSub::BuildLine()
{
    const QString mask = Mask();
    // Needs at least two 'Y', that is two checked positions.
    if (mask.count(QLatin1Char('Y')) < 2) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，请选择2个以上号码！"));
        return QString();
    }
    QStringList values;
    for (int i = 0; i < chkGrpSub->count(); ++i) {
        const QListWidgetItem *item = chkGrpSub->item(i);
        // Values are padded to at least two digits, so 5 becomes "05", 12 stays "12" and 100 stays
        // "100", in the list's ascending order. The line then reads, for example,
        // "D|YnYnn:VAL=05,12".
        if (item->checkState() == Qt::Checked)
            values << QStringLiteral("%1").arg(item->text().toInt(), 2, 10, QLatin1Char('0'));
    }
    if (values.isEmpty()) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，请至少选择一个数值！"));
        return QString();
    }
    return Prefix() + mask + QStringLiteral(":VAL=") + values.join(QLatin1Char(','));
}

void TfrmFltSub::LoadLine(const QString &line)
{
    (line.startsWith(QLatin1Char('D')) ? radDel : radKeep)->setChecked(true);
    // Skips the two-character prefix. Any first character other than 'D' selects 保留.
    const QString rest = line.mid(2);
    const QString mask = TShareFunc::TextBefore(rest, QStringLiteral(":"));
    // Hidden boxes keep their state; a shown box beyond the mask's length is unchecked.
    for (int k = 0; k < int(chkSum.size()); ++k)
        if (!chkSum[size_t(k)]->isHidden())
            chkSum[size_t(k)]->setChecked(k < mask.size() && mask[k] == QLatin1Char('Y'));
    // All values are cleared first so that only the line's values end up checked; a line without
    // '=' leaves none.
    SetAllValues(Qt::Unchecked);
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    // A value that is no number checks nothing (the filter refuses such a line).
    for (const QString &value : rest.mid(equals + 1).split(QLatin1Char(','))) {
        const std::optional<int> v = TryStrToInt(value.trimmed());
        // "05" parses to 5 and checks row 4; values outside 1..count are skipped.
        if (v && *v >= 1 && *v <= chkGrpSub->count())
            chkGrpSub->item(*v - 1)->setCheckState(Qt::Checked);
    }
}

void TfrmFltSub::SetAllValues(Qt::CheckState state)
{
    for (int i = 0; i < chkGrpSub->count(); ++i)
        chkGrpSub->item(i)->setCheckState(state);
}

void TfrmFltSub::InvertValues()
{
    for (int i = 0; i < chkGrpSub->count(); ++i) {
        QListWidgetItem *item = chkGrpSub->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfrmFltSub::CheckValues(int from, int to)
{
    for (int i = 0; i < chkGrpSub->count(); ++i)
        chkGrpSub->item(i)->setCheckState(i + 1 >= from && i + 1 <= to ? Qt::Checked : Qt::Unchecked);
}

void TfrmFltSub::GenByHitCount(const QString &Draw, const QString &Mask, QString &Line)
{
    // A mask that fails MaskHoldsTwo goes through the warning-and-abort path with the two-position
    // message.
    if (!MaskHoldsTwo(Mask))
        TShareFunc::ShowWarningAbort(kTwoPositions);
    // The "D|" or "K|" prefix comes from the radio checked when generation runs.
    const std::optional<QString> line = SubCombHistoryLine(Prefix(), Draw, Mask, m_kind);
    // A draw without the chosen positions: the generator says the draw is malformed.
    if (!line)
        throw EConvertError(Draw);
    Line = *line;
}

void TfrmFltSub::GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line)
{
    QStringList lines;
    // Each run mask goes through GenByHitCount, so one refused mask or malformed draw stops the
    // whole group. The lines are joined by CR LF with no trailing separator.
    for (const QString &mask : HisCondGen::RunMasks(ItemCount, Count)) {
        QString line;
        GenByHitCount(Draw, mask, line);
        lines << line;
    }
    Line = lines.join(QStringLiteral("\r\n"));
}

void TfrmFltSub::GenByType(const QString &, const QString &, const QString &, QString &)
{
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

void TfrmFltSub::btnHisFltClick()
{
    const QString mask = Mask();
    // Unlike generation, a mask without two positions here only shows a message and returns.
    if (!MaskHoldsTwo(mask)) {
        TShareFunc::ShowInfo(kTwoPositions);
        return;
    }
    const auto &pick = FltWindowServices().pickRange;
    // When no range picker is registered, nothing happens.
    if (!pick)
        return;
    const QString range = pick(windowTitle(), QStringLiteral("选择位:") + mask, 0);
    const std::optional<CondLineText::TRangeText> r = CondLineText::SplitRange(range, CondLineText::kDash, int(range.size()));
    // Range text that does not split, or whose ends are not both integers, leaves the values
    // unchanged.
    if (!r)
        return;
    const std::optional<int> from = TryStrToInt(r->min);
    const std::optional<int> to = TryStrToInt(r->max);
    // Example: ends 3 and 7 check the values 3..7 through CheckValues.
    if (from && to)
        CheckValues(*from, *to);
}

void TfrmFltSub::RzButton2Click()
{
    const QString kept = GetCondition();
    QString lines;
    // Opens the generator on page 0 with no type list.
    ShowHisCondForm(&TfrmHisCondFace::CreateWindow, this, QString(), lines, 0, QString(), QString(), 0);
    // An empty result leaves the condition untouched.
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

void RegisterFltSubWindows()
{
    // Each kind registers with its own descriptor. The factory calls SetFilterKind before
    // returning, so the window comes back with its boxes shown and its values filled.
    for (int kind = 0; kind < 2; ++kind)
        RegisterFilterWindow(kind == 0 ? TSubCombFilter::Descriptor() : TSumCombFilter::Descriptor(), [kind](const TFilter &) {
            auto window = std::make_unique<TfrmFltSub>();
            window->SetFilterKind(kind);
            return std::unique_ptr<TfrmFltBase>(std::move(window));
        });
}

namespace {

// Registers RegisterFltSubWindows during this file's static initialization.
const TFilterWindowRegistration kWindows(RegisterFltSubWindows);

} // namespace
