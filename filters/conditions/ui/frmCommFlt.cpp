/*
 * Fills the common-filter base with the sixteen items of the table below. After the base's
 * InitControls, it refills the range lists of the items whose table rows offer no values (from 1,
 * to 0): 3, 4, 5, 8, 9 and 10, each with its own bounds and default. CreateFilter returns a
 * TCommFilter.
 */
#include "frmCommFlt.h"

#include "Filter_Comm.h"

#include <QComboBox>
#include <QPushButton>

namespace {

struct TItemRow
{
    int item;
    const char *name;
    int row;
    int from, to; // the values the lists offer; lists filled by InitControls have none here
    int defMin, defMax;
};

// Items in item order; Row is the position on the panel from the top.
constexpr TItemRow kItems[] = {
    {1, "奇号个数", 1, 0, 10, 2, 5},       {2, "大号个数", 2, 0, 10, 2, 5},
    {3, "号码和值", 4, 1, 0, 0, 0},        {4, "最大号码", 12, 1, 0, 0, 0},
    {5, "最小号码", 11, 1, 0, 0, 0},       {6, "最大奇号连续", 9, 0, 9, 0, 3},
    {7, "最大偶号连续", 10, 0, 9, 0, 3},   {8, "尾数和值", 5, 1, 0, 0, 0},
    {9, "极号间距", 13, 1, 0, 0, 0},       {10, "最大邻号间距", 14, 1, 0, 0, 0},
    {11, "AC值", 15, 0, 28, 6, 16},        {12, "连号个数", 6, 0, 9, 0, 3},
    {13, "质号个数", 3, 0, 10, 2, 4},      {14, "尾数组数", 16, 1, 10, 3, 6},
    {15, "连号组数", 7, 0, 6, 0, 2},       {16, "最大升序连号", 8, 0, 9, 0, 3},
};

} // namespace

TfrmCommFlt::TfrmCommFlt(QWidget *parent)
    : TfrmCommFltBase(parent)
{
    setObjectName(QStringLiteral("frmCommFlt"));
    // Items are added in item order, while Row sets their place on the panel; for example, item 3
    // (号码和值) sits on row 4 and item 13 (质号个数) on row 3.
    for (const TItemRow &r : kItems)
        AddItem(r.item, QString::fromUtf8(r.name), r.row, r.from, r.to, r.defMin, r.defMax);
    BatchButton()->show();
}

void TfrmCommFlt::InitControls()
{
    // The base runs first so that the fills below come last for these lists.
    TfrmCommFltBase::InitControls();
    const struct {
        const char *combo;
        int from, def, to;
    } lists[] = {
        {"cbxMin3", 6, 60, 380},  {"cbxMax3", 6, 180, 380}, {"cbxMin8", 0, 18, 63},  {"cbxMax8", 0, 48, 63},
        {"cbxMin5", 1, 1, 60},    {"cbxMax5", 1, 8, 60},    {"cbxMin4", 1, 28, 60},  {"cbxMax4", 1, 36, 60},
        {"cbxMin9", 1, 22, 60},   {"cbxMax9", 1, 36, 60},   {"cbxMin10", 1, 8, 60},  {"cbxMax10", 1, 18, 60},
    };
    for (const auto &l : lists)
        if (auto *combo = findChild<QComboBox *>(QString::fromLatin1(l.combo)))
            FillRangeCombo(combo, l.from, l.def, l.to);
}

std::unique_ptr<TCommFilterBase> TfrmCommFlt::CreateFilter()
{
    return std::make_unique<TCommFilter>();
}
