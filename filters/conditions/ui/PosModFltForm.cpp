/*
 * Builds the 定位余数过滤 editor and converts between its widgets and lines such as "K|9/013,2,45:0,1".
 * The constructor lays out a divisor list from 3 to 10 (default 9), seven remainder lists of which
 * only PositionCount are shown, count boxes from 0 to the game's numbers per bet, and the
 * keep/delete radios. BuildLine checks the counts first and then the remainders through
 * GetAssistantCondition, and LoadLine parses the same layout back. "历史生成" appends lines produced
 * by the history window through GenByHitCount or GenByGroupCount, and the assistant's returned
 * range rechecks the counts.
 */
#include "PosModFltForm.h"

#include "CommandGuard.h"
#include "CondParse.h"
#include "Filter_PosMod.h"
#include "VqmResult.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHelpContext = 479;
constexpr int kDefaultDivisor = 9;
// One numeral per position slot; p must stay below 7 because lblMatch, lstMod and ModItems all
// hold seven entries.
constexpr const char16_t *kNumerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七"};

// Check boxes for the texts in a grid of Columns, named Prefix + index.
std::vector<QCheckBox *> AddCheckBoxes(QWidget *parent, const QStringList &texts, int columns, const QString &prefix)
{
    // The grid is installed on Parent; box i goes to row i / Columns and column i % Columns, so
    // ten texts in five columns put "0".."4" on row 0 and "5".."9" on row 1.
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(2, 2, 2, 2);
    std::vector<QCheckBox *> boxes;
    for (int i = 0; i < texts.size(); ++i) {
        auto *box = new QCheckBox(texts[i], parent);
        box->setObjectName(prefix + QString::number(i));
        grid->addWidget(box, i / columns, i % columns);
        boxes.push_back(box);
    }
    return boxes;
}

// Inclusive on both ends; First above Last gives an empty list.
QStringList Numbers(int first, int last)
{
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << QString::number(i);
    return texts;
}

} // namespace

TfrmPosModFlt::TfrmPosModFlt(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("定位余数过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    grpFlt = new QGroupBox(QStringLiteral("过滤设置(&S)"), panel);
    grpFlt->setObjectName(QStringLiteral("grpFlt"));
    auto *frame = new QVBoxLayout(grpFlt);

    auto *divisor = new QHBoxLayout;
    divisor->addWidget(new QLabel(QStringLiteral("① 设置除数："), grpFlt));
    cbxDiv = new QComboBox(grpFlt);
    cbxDiv->setObjectName(QStringLiteral("cbxDiv"));
    // Numbers(3, 10) offers "3" to "10", and "9" is selected as the starting divisor.
    cbxDiv->addItems(Numbers(3, 10));
    cbxDiv->setCurrentText(QString::number(kDefaultDivisor));
    divisor->addWidget(cbxDiv);
    divisor->addStretch(1);
    frame->addLayout(divisor);

    frame->addWidget(new QLabel(QStringLiteral("② 设置每位余数："), grpFlt));
    auto *positions = new QGridLayout;
    // All seven slots are built, but only the first PositionCount are visible; hidden slots keep
    // their boxes so LoadLine can still set them.
    const int shown = PositionCount();
    for (int p = 0; p < int(lstMod.size()); ++p) {
        lblMatch[size_t(p)] = new QLabel(QStringLiteral("%1 号码%2").arg(p + 1).arg(QStringView(kNumerals[p])), grpFlt);
        lblMatch[size_t(p)]->setObjectName(QStringLiteral("lblMatch%1").arg(p + 1));
        auto *list = new QFrame(grpFlt);
        list->setObjectName(QStringLiteral("lstMod%1").arg(p + 1));
        list->setFrameShape(QFrame::StyledPanel);
        const std::vector<QCheckBox *> remainders = AddCheckBoxes(list, Numbers(0, 9), 5, QStringLiteral("lstMod%1_").arg(p + 1));
        // AddCheckBoxes makes exactly ten boxes here, which fills the ten-entry array of this
        // position.
        std::copy(remainders.begin(), remainders.end(), ModItems[size_t(p)].begin());
        lstMod[size_t(p)] = list;
        // Positions 0 to 3 use grid rows 0 (label) and 1 (list), and positions 4 to 6 use rows 2
        // and 3; for example, p = 5 puts its label at row 2, column 1 and its list at row 3,
        // column 1.
        positions->addWidget(lblMatch[size_t(p)], (p / 4) * 2, p % 4);
        positions->addWidget(list, (p / 4) * 2 + 1, p % 4);
        lblMatch[size_t(p)]->setVisible(p < shown);
        list->setVisible(p < shown);
    }
    frame->addLayout(positions);

    frame->addWidget(new QLabel(QStringLiteral("③ 设置余数个数："), grpFlt));
    chkgrpVal = new QGroupBox(grpFlt);
    chkgrpVal->setObjectName(QStringLiteral("chkgrpVal"));
    // Counts run from 0 to CodeCountA, and a negative CodeCountA is clamped so that at least "0"
    // exists; the ten columns put "10" and above on a second row.
    ValItems = AddCheckBoxes(chkgrpVal, Numbers(0, std::max(AppSession().Lottery.CodeCountA, 0)), 10, QStringLiteral("chkgrpVal"));
    frame->addWidget(chkgrpVal);

    auto *polarity = new QHBoxLayout;
    radDelete = new QRadioButton(QStringLiteral("滤除  符合以上条件的投注"), grpFlt);
    radDelete->setObjectName(QStringLiteral("radDelete"));
    radKeep = new QRadioButton(QStringLiteral("保留"), grpFlt);
    radKeep->setObjectName(QStringLiteral("radKeep"));
    // Keep is the default, so Prefix gives "K|" until delete is chosen.
    radKeep->setChecked(true);
    polarity->addWidget(radDelete);
    polarity->addWidget(radKeep);
    polarity->addStretch(1);
    frame->addLayout(polarity);
    EditorLayout()->addWidget(grpFlt);

    RzButton2 = NewButton(QStringLiteral("历史生成"), "RzButton2", panel);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(RzButton2);
    EditorLayout()->addLayout(commands);

    btnHisFlt->show();
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    lblInfo->hide();
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
}

std::unique_ptr<TFilter> TfrmPosModFlt::CreateFilter()
{
    return std::make_unique<TPosModFilter>();
}

int TfrmPosModFlt::PositionCount() const
{
    // Clamped to 0..7 so that every loop over ModItems or lstMod stays inside the seven slots.
    return std::clamp(AppSession().Lottery.CodeCountA, 0, int(lstMod.size()));
}

QString TfrmPosModFlt::Prefix() const
{
    return radKeep->isChecked() ? QStringLiteral("K|") : QStringLiteral("D|");
}

QString TfrmPosModFlt::GetAssistantCondition()
{
    // Each shown position adds "," and then its checked remainders in box order "0".."9"; the
    // leading comma is dropped by mid(1) at the return.
    QString groups;
    const int positions = PositionCount();
    for (int p = 0; p < positions; ++p) {
        groups += QLatin1Char(',');
        for (QCheckBox *item : ModItems[size_t(p)])
            if (item->isChecked())
                groups += item->text();
    }
    // The text holds exactly one comma per position, so a length not above the position count
    // means no remainder is checked anywhere; for example, three empty positions give ",,,"
    // (length 3), while a "1" at the first gives ",1,," (length 4).
    if (groups.size() <= positions) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一个余数值！"));
        return QString();
    }
    // For example, divisor "9" and ",013,2,45" give "9/013,2,45".
    return cbxDiv->currentText() + QLatin1Char('/') + groups.mid(1);
}

QString TfrmPosModFlt::BuildLine()
{
    QStringList counts;
    for (QCheckBox *item : ValItems)
        if (item->isChecked())
            counts << item->text();
    // Counts are checked before remainders, so when both are missing only the count warning
    // appears.
    if (counts.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一个以上保留值！"));
        return QString();
    }
    const QString condition = GetAssistantCondition();
    if (condition.isEmpty())
        return QString();
    // For example, "K|" + "9/013,2,45" + ":" + "0,1" gives "K|9/013,2,45:0,1".
    return Prefix() + condition + QLatin1Char(':') + counts.join(QLatin1Char(','));
}

void TfrmPosModFlt::LoadLine(const QString &line)
{
    // Without "|", indexOf gives -1, so the text starts at index 0 and is the whole line.
    const QString text = line.mid(line.indexOf(QLatin1Char('|')) + 1);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Only a one- or two-digit divisor passes ("9/" has the slash at 1, "10/" at 2); anything else
    // changes nothing, the radios included.
    if (slash < 1 || slash > 2)
        return;
    // A divisor missing from the list makes findText return -1, which clears the selection.
    cbxDiv->setCurrentIndex(cbxDiv->findText(text.left(slash)));
    const QString rest = text.mid(slash + 1);
    const QStringList groups = TShareFunc::TextBefore(rest, QStringLiteral(":")).split(QLatin1Char(','));
    for (size_t p = 0; p < ModItems.size(); ++p) {
        const QString group = groups.value(qsizetype(p));
        for (QCheckBox *item : ModItems[p])
            item->setChecked(group.contains(item->text()));
    }
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    // Wrapping the list in commas makes each match whole: ":0,10" becomes ",0,10,", which checks
    // "0" and "10" but not "1".
    const QString counts = QLatin1Char(',') + (colon < 0 ? QString() : rest.mid(colon + 1)) + QLatin1Char(',');
    for (QCheckBox *item : ValItems)
        item->setChecked(counts.contains(QLatin1Char(',') + item->text() + QLatin1Char(',')));
    // A first character that is neither K nor D leaves the radios as they were.
    if (line.startsWith(QLatin1Char('K')))
        radKeep->setChecked(true);
    else if (line.startsWith(QLatin1Char('D')))
        radDelete->setChecked(true);
}

void TfrmPosModFlt::GenByHitCount(const QString &Draw, const QString &Mask, QString &Line)
{
    // Positions that Mask leaves out get an empty group, and a divisor of 0 empties every group
    // instead of dividing by zero; for example, codes 12, 5, 30 with divisor 9 and all positions
    // chosen give "K|9/3,5,3:0".
    const TByteArrayChip numbers = TVqmResult::CodesToBytes(Draw);
    const int divisor = cbxDiv->currentText().toInt();
    QStringList groups;
    for (size_t i = 0; i < numbers.size(); ++i)
        groups << (MaskSelects(Mask, qsizetype(i)) && divisor > 0 ? QString::number(numbers[i] % divisor) : QString());
    Line = Prefix() + QString::number(divisor) + QLatin1Char('/') + groups.join(QLatin1Char(',')) + QStringLiteral(":0");
}

void TfrmPosModFlt::GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line)
{
    Line = RunLines(Draw, Count, ItemCount);
}

void TfrmPosModFlt::GenByType(const QString &, const QString &, const QString &, QString &Lines)
{
    // Lines is cleared before the warning, so the caller receives nothing to append.
    Lines.clear();
    TShareFunc::ShowWarning(QStringLiteral("该过滤条件不支持该生成方式!"));
}

void TfrmPosModFlt::CheckCountsBetween(int min, int max)
{
    for (QCheckBox *item : ValItems) {
        const int n = item->text().toInt();
        // Both bounds are inclusive; a Min above Max unchecks every count.
        item->setChecked(n >= min && n <= max);
    }
}

void TfrmPosModFlt::btnHisFltClick()
{
    int min = 0;
    int max = 0;
    // The boxes change only when ReadMinMax accepts what the assistant returned.
    if (CondParse::ReadMinMax(RunFilterAssistant(), min, max))
        CheckCountsBetween(min, max);
}

void TfrmPosModFlt::RzButton2Click()
{
    QString lines;
    ShowHisCondForm(&TfrmHisCondFace::CreateWindow, this, QString(), lines, 0, QString(), QString(), 0);
    // Nothing generated, or the window cancelled, leaves the condition unchanged.
    if (lines.isEmpty())
        return;
    // The generated lines go after the existing condition and do not replace it.
    SetCondition(GetCondition() + lines);
}

void RegisterPosModWindow()
{
    RegisterFilterWindow(TPosModFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmPosModFlt>(); });
}

namespace {

// A file-scope object constructed during static initialization and given this file's registration
// function.
const TFilterWindowRegistration kWindows(RegisterPosModWindow);

} // namespace
