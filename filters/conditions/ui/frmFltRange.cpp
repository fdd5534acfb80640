/*
 * Implements the editor shared by the square-grid and spiral-grid filters. The row and column
 * boxes produce lines such as "R1R3C2:0-4", and two optional boxes hold the R0 (empty rows) and C0
 * (empty columns) counts. The number grid is laid out by the window's own filter, and a chosen
 * issue's draw is marked on it. TfrmFltRange and TfrmFltScrew differ only in the filter
 * CreateFilter returns, their help topic and the spiral's two extra buttons. Because CreateFilter
 * is virtual, each subclass constructor calls BuildGrid and ShowGrid itself. FormShow rebuilds the
 * grid and marks the draw of the session's previous issue.
 */
#include "frmFltRange.h"

#include "CommandGuard.h"
#include "CondLineText.h"
#include "CondParse.h"
#include "FltWindowServices.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "dmAdoBase.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The help topics set through SetHelpContext: 906 for the square grid, 907 for the spiral.
constexpr int kRangeHelp = 906;
constexpr int kScrewHelp = 907;
// The minimum size of a number label; the height is also the minimum height of a row that is
// shown.
constexpr int kBallWidth = 24;
constexpr int kBallHeight = 20;

// A combo offering "0" to last with initial selected. For example, last 10 gives 11 items, and the
// initial text must be one of them to be selected.
QComboBox *NumberBox(int last, const QString &initial, const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i <= last; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(initial);
    return box;
}

// Sets both palette roles. The background only shows because ShowGrid turns on autoFillBackground
// for each number label.
void SetColours(QLabel *label, const QColor &background, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

// "R0" or "C0": the tokens of an empty-line count.
bool IsEmptyLineTokens(QStringView tokens)
{
    return tokens == u"R0" || tokens == u"C0";
}

} // namespace

TfrmFltRangeBase::TfrmFltRangeBase(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("号码行列组合过滤"));
    QWidget *panel = EditorPanel();
    // Row boxes and labels show Chinese numerals, while columns show digits.
    static const char16_t *const kRowNames[kLines] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};

    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("行号："), panel), 0, 0);
    boxes->addWidget(new QLabel(QStringLiteral("列号："), panel), 1, 0);
    for (int i = 0; i < kLines; ++i) {
        cbxRow[size_t(i)] = new QCheckBox(QString::fromUtf16(kRowNames[i]), panel);
        cbxRow[size_t(i)]->setObjectName(QStringLiteral("cbxRow%1").arg(i + 1));
        cbxCol[size_t(i)] = new QCheckBox(QString::number(i + 1), panel);
        cbxCol[size_t(i)]->setObjectName(QStringLiteral("cbxCol%1").arg(i + 1));
        boxes->addWidget(cbxRow[size_t(i)], 0, i + 1);
        boxes->addWidget(cbxCol[size_t(i)], 1, i + 1);
        // Either box recolours the number backgrounds at once.
        for (QCheckBox *box : {cbxRow[size_t(i)], cbxCol[size_t(i)]})
            ConnectGuarded(box, &QCheckBox::toggled, this, [this] { UpdateColours(); });
    }
    EditorLayout()->addLayout(boxes);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("出号个数："), panel));
    // The main count range offers 0–10, with 0–4 as the default.
    cbxMin = NumberBox(10, QStringLiteral("0"), "cbxMin", panel);
    cbxMax = NumberBox(10, QStringLiteral("4"), "cbxMax", panel);
    range->addWidget(cbxMin);
    range->addWidget(new QLabel(QStringLiteral("-"), panel));
    range->addWidget(cbxMax);
    range->addStretch(1);
    EditorLayout()->addLayout(range);

    // The lambda takes the member pointers by reference, so it assigns the window's fields. Its
    // combos offer 0–8, with 1–3 as the default.
    const auto emptyRow = [&](const QString &caption, const char *name, QCheckBox *&box, QComboBox *&min,
                              QComboBox *&max, const char *minName, const char *maxName, QPushButton *&history,
                              const char *historyName) {
        auto *row = new QHBoxLayout;
        box = new QCheckBox(caption, panel);
        box->setObjectName(QString::fromLatin1(name));
        min = NumberBox(8, QStringLiteral("1"), minName, panel);
        max = NumberBox(8, QStringLiteral("3"), maxName, panel);
        history = NewButton(QStringLiteral("历史"), historyName, panel);
        row->addWidget(box);
        row->addWidget(min);
        row->addWidget(new QLabel(QStringLiteral("-"), panel));
        row->addWidget(max);
        row->addWidget(history);
        row->addStretch(1);
        EditorLayout()->addLayout(row);
        const auto enable = [box, min, max] {
            min->setEnabled(box->isChecked());
            max->setEnabled(box->isChecked());
        };
        ConnectGuarded(box, &QCheckBox::toggled, this, enable);
        // Run once so the combos start disabled to match the unchecked box.
        enable();
    };
    emptyRow(QStringLiteral("空行个数"), "chkRow0", chkRow0, cbxMinRow0, cbxMaxRow0, "cbxMinRow0", "cbxMaxRow0", His1, "His1");
    emptyRow(QStringLiteral("空列个数"), "chkCol0", chkCol0, cbxMinCol0, cbxMaxCol0, "cbxMinCol0", "cbxMaxCol0", His2, "His2");

    auto *operations = new QHBoxLayout;
    btnSelectAll = NewButton(QStringLiteral("全部选择"), "btnSelectAll", panel);
    btnClearAll = NewButton(QStringLiteral("全部取消"), "btnClearAll", panel);
    ABSelect = NewButton(QStringLiteral("条件反选"), "ABSelect", panel);
    FilterChange = NewButton(QStringLiteral("条件修改"), "FilterChange", panel);
    for (QPushButton *b : {btnSelectAll, btnClearAll, ABSelect, FilterChange})
        operations->addWidget(b);
    EditorLayout()->addLayout(operations);

    pnlCode = new QFrame(panel);
    pnlCode->setObjectName(QStringLiteral("pnlCode"));
    pnlCode->setFrameShape(QFrame::StyledPanel);
    // Row 0 and column 0 of this grid hold the labels, so a number on cell (r,c) sits at
    // (r+1,c+1).
    m_grid = new QGridLayout(pnlCode);
    m_grid->setSpacing(1);
    for (int i = 0; i < kLines; ++i) {
        lblRow[size_t(i)] = new QLabel(QString::fromUtf16(kRowNames[i]), pnlCode);
        lblRow[size_t(i)]->setObjectName(QStringLiteral("lblRow%1").arg(i + 1));
        lblCol[size_t(i)] = new QLabel(QString::number(i + 1), pnlCode);
        lblCol[size_t(i)]->setObjectName(QStringLiteral("lblCol%1").arg(i + 1));
        for (QLabel *l : {lblRow[size_t(i)], lblCol[size_t(i)]})
            l->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(lblRow[size_t(i)], i + 1, 0);
        m_grid->addWidget(lblCol[size_t(i)], 0, i + 1);
    }
    EditorLayout()->addWidget(pnlCode);

    m_issueRow = new QHBoxLayout;
    m_issueRow->addWidget(new QLabel(QStringLiteral("彩票期号："), panel));
    edtIssue = new QLineEdit(panel);
    edtIssue->setObjectName(QStringLiteral("edtIssue"));
    edtIssue->setMinimumWidth(edtIssue->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")));
    btnPreIssue = NewButton(QStringLiteral("上一期"), "btnPreIssue", panel);
    btnNextIssue = NewButton(QStringLiteral("下一期"), "btnNextIssue", panel);
    btnNextIssue->setProperty("tag", 1);
    m_issueRow->addWidget(edtIssue);
    m_issueRow->addWidget(btnPreIssue);
    m_issueRow->addWidget(btnNextIssue);
    EditorLayout()->addLayout(m_issueRow);
    EditorLayout()->addStretch(1);

    RzButton3 = SzcErrHelpBtn;
    btnHisFlt->show();
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    His1->setProperty("tag", 1);
    His2->setProperty("tag", 2);
    // Without the pickRange service these buttons stay disabled, and PickRange checks the same
    // condition again.
    for (QPushButton *b : {His1, His2})
        b->setEnabled(bool(FltWindowServices().pickRange));

    Wire(btnSelectAll, [this] { SelectAllBoxes(true); });
    Wire(btnClearAll, [this] { SelectAllBoxes(false); });
    Wire(ABSelect, [this] { InvertBoxes(); });
    Wire(FilterChange, [this] { InvertLines(); });
    Wire(btnPreIssue, [this] { MoveIssue(false); });
    Wire(btnNextIssue, [this] { MoveIssue(true); });
    Wire(His1, [this] { PickRange(QStringLiteral("R0"), cbxMinRow0, cbxMaxRow0); });
    Wire(His2, [this] { PickRange(QStringLiteral("C0"), cbxMinCol0, cbxMaxCol0); });
    // The assistant runs on the checked tokens and fills the main min and max.
    Wire(btnHisFlt, [this] { SelectRange(cbxMin, cbxMax, RunFilterAssistant()); });
}

void TfrmFltRangeBase::SetHelpContext(int context)
{
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", context);
}

// Creates a temporary filter through the virtual CreateFilter and asks it to lay out the session's
// zone-A range. A filter that is not a TRangeBaseFilter leaves a default TGridLayout.
void TfrmFltRangeBase::BuildGrid()
{
    const std::unique_ptr<TFilter> filter = CreateFilter();
    const auto *grid = dynamic_cast<const TRangeBaseFilter *>(filter.get());
    m_layout = grid ? grid->BuildLayout(AppSession().Lottery.RuleA.CodeMin, AppSession().Lottery.RuleA.CodeMax) : TGridLayout();
}

void TfrmFltRangeBase::ShowGrid()
{
    // Old labels are deleted first, so each call starts the grid from scratch.
    for (auto &[number, label] : m_balls)
        delete label;
    m_balls.clear();
    const int side = Side();
    for (int i = 0; i < kLines; ++i) {
        const bool shown = i < side;
        for (QWidget *w : std::initializer_list<QWidget *>{cbxRow[size_t(i)], cbxCol[size_t(i)], lblRow[size_t(i)],
                                                           lblCol[size_t(i)]})
            w->setHidden(!shown);
        // A row without numbers (the spiral's first of 30) keeps its height beside its label.
        m_grid->setRowMinimumHeight(i + 1, shown ? kBallHeight : 0);
        // Hidden boxes are unchecked so they never add tokens or colour numbers.
        if (!shown) {
            cbxRow[size_t(i)]->setChecked(false);
            cbxCol[size_t(i)]->setChecked(false);
        }
    }
    // Numbers that the layout cannot place get no label, so BallLabel returns null for them.
    for (int n = std::max(m_layout.CodeMin, 0); n <= m_layout.CodeMax; ++n) {
        int row = 0;
        int col = 0;
        if (!m_layout.Place(n, row, col))
            continue;
        auto *label = new QLabel(TCPBaseFunc::NumberText(n), pnlCode);
        label->setObjectName(QStringLiteral("lblBall%1").arg(n));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
        label->setMinimumSize(kBallWidth, kBallHeight);
        m_grid->addWidget(label, row + 1, col + 1);
        m_balls[n] = label;
    }
    // UpdateColours sets the backgrounds first. ClearMarks then greys the text and keeps each
    // background.
    UpdateColours();
    ClearMarks();
}

QLabel *TfrmFltRangeBase::BallLabel(int number) const
{
    const auto at = m_balls.find(number);
    return at == m_balls.end() ? nullptr : at->second;
}

void TfrmFltRangeBase::UpdateColours()
{
    for (auto &[number, label] : m_balls) {
        int row = 0;
        int col = 0;
        // The result of Place is ignored because m_balls only holds numbers that Place accepted in
        // ShowGrid. A number on row 2, column 0 turns CheckedColour when either cbxRow[2] or
        // cbxCol[0] is checked.
        m_layout.Place(number, row, col);
        const bool checked = cbxRow[size_t(row)]->isChecked() || cbxCol[size_t(col)]->isChecked();
        // The current text colour is passed back unchanged, so draw marks survive a box toggle.
        SetColours(label, checked ? CheckedColour() : CreamColour(), label->palette().color(QPalette::WindowText));
    }
}

void TfrmFltRangeBase::ClearMarks()
{
    for (auto &[number, label] : m_balls) {
        QFont font = label->font();
        font.setBold(false);
        label->setFont(font);
        SetColours(label, label->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    }
}

void TfrmFltRangeBase::MarkDraw(const QString &draw)
{
    TByteArrayChip numbers;
    // A draw that does not read marks nothing.
    if (!CondParse::Converts([&] { numbers = TVqmResult::CodesToBytes(draw.trimmed()); }))
        return;
    for (uint8_t n : numbers) {
        // Drawn numbers that are off the grid are skipped.
        QLabel *label = BallLabel(n);
        if (!label)
            continue;
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        SetColours(label, label->palette().color(QPalette::Window), Qt::red);
    }
}

QString TfrmFltRangeBase::ResultOf(const QString &issue)
{
    if (!dmLottery || issue.isEmpty())
        return QString();
    return dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, issue, 0, false);
}

// BuildGrid reads the session on every call, so the grid follows the current lottery each time the
// window is shown.
void TfrmFltRangeBase::FormShow()
{
    TfrmSupFltBase::FormShow();
    BuildGrid();
    ShowGrid();
    try {
        // The issue shown is the one before the session's issue.
        const QString issue = dmLottery ? dmLottery->GetPrevIssue(AppSession().Lottery.LotteryID, AppSession().Issue) : QString();
        edtIssue->setText(issue);
        MarkDraw(ResultOf(issue));
    } catch (const EDatabaseError &) {
        // The grid is shown without a draw.
    }
}

void TfrmFltRangeBase::MoveIssue(bool next)
{
    QString issue;
    if (dmLottery)
        issue = next ? dmLottery->GetNextIssue(AppSession().Lottery.LotteryID, edtIssue->text())
                     : dmLottery->GetPrevIssue(AppSession().Lottery.LotteryID, edtIssue->text());
    // At the first or last issue the warning is shown, and edtIssue and the marks stay unchanged.
    if (issue.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，已经移动到第一条或最后一条记录！"));
        return;
    }
    edtIssue->setText(issue);
    // ClearMarks runs before MarkDraw so the previous draw's marks do not remain.
    ClearMarks();
    MarkDraw(ResultOf(issue));
}

void TfrmFltRangeBase::SelectAllBoxes(bool on)
{
    // Only the first Side boxes change, so hidden boxes stay unchecked.
    for (int i = 0; i < Side(); ++i) {
        cbxRow[size_t(i)]->setChecked(on);
        cbxCol[size_t(i)]->setChecked(on);
    }
}

void TfrmFltRangeBase::InvertBoxes()
{
    for (int i = 0; i < Side(); ++i) {
        cbxRow[size_t(i)]->setChecked(!cbxRow[size_t(i)]->isChecked());
        cbxCol[size_t(i)]->setChecked(!cbxCol[size_t(i)]->isChecked());
    }
}

void TfrmFltRangeBase::InvertLines()
{
    for (int i = 0; i < Lines.size(); ++i) {
        // An empty-line count names no row or column: it has no inverse and stays as it is.
        if (IsEmptyLineTokens(QStringView(Lines.at(i)).left(Lines.at(i).indexOf(u':'))))
            continue;
        // LoadLine leaves the range as written, so only the boxes flip. For example, "R1C2:0-4" on
        // a side of 3 becomes "R2R3C1C3:0-4".
        SelectRows({i});
        LoadLine(Lines.at(i));
        InvertBoxes();
        // Per the header, this replaces the selected line with the inverted boxes.
        btnReplaceClick();
    }
    RefreshList(-1);
}

// Rows come before columns, and only shown boxes count. Rows 1 and 3 with column 2 checked give
// "R1R3C2"; when warn is true and nothing is checked, the warning is shown.
QString TfrmFltRangeBase::CheckedTokens(bool warn)
{
    QString tokens;
    for (int i = 0; i < Side(); ++i)
        if (cbxRow[size_t(i)]->isChecked())
            tokens += QStringLiteral("R%1").arg(i + 1);
    for (int i = 0; i < Side(); ++i)
        if (cbxCol[size_t(i)]->isChecked())
            tokens += QStringLiteral("C%1").arg(i + 1);
    if (tokens.isEmpty() && warn)
        TShareFunc::ShowWarning(QStringLiteral("对不起，请选择需要统计过滤的行列号！"));
    return tokens;
}

QString TfrmFltRangeBase::GetAssistantCondition()
{
    return CheckedTokens(true);
}

QString TfrmFltRangeBase::BuildLine()
{
    // The range is checked before the tokens, so a wrong range warns and stops before any token
    // warning.
    if (!CheckMinMax(cbxMin->currentText().toInt(), cbxMax->currentText().toInt(), true))
        return QString();
    const QString tokens = CheckedTokens(true);
    if (tokens.isEmpty())
        return QString();
    return tokens + QLatin1Char(':') + cbxMin->currentText() + QLatin1Char('-') + cbxMax->currentText();
}

void TfrmFltRangeBase::LoadLine(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return;
    const QString tokens = line.left(colon);
    for (int i = 0; i < kLines; ++i) {
        const bool shown = i < Side();
        // Boxes past Side stay unchecked even when the tokens name them.
        cbxRow[size_t(i)]->setChecked(shown && tokens.contains(QStringLiteral("R%1").arg(i + 1)));
        cbxCol[size_t(i)]->setChecked(shown && tokens.contains(QStringLiteral("C%1").arg(i + 1)));
    }
    SelectRange(cbxMin, cbxMax, line.mid(colon + 1));
}

QString TfrmFltRangeBase::EmptyLine(const QString &tokens, QCheckBox *box, QComboBox *min, QComboBox *max)
{
    if (!box->isChecked())
        return QString();
    // Each line is closed by "\r\n" because it is appended after the list's lines, for example
    // "R0:1-3\r\n".
    return tokens + QLatin1Char(':') + min->currentText() + QLatin1Char('-') + max->currentText() +
           QStringLiteral("\r\n");
}

QString TfrmFltRangeBase::GetWholeCondition()
{
    return TfrmSupFltBase::GetWholeCondition() + EmptyLine(QStringLiteral("R0"), chkRow0, cbxMinRow0, cbxMaxRow0) +
           EmptyLine(QStringLiteral("C0"), chkCol0, cbxMinCol0, cbxMaxCol0);
}

void TfrmFltRangeBase::SetWholeCondition(const QString &text)
{
    TfrmSupFltBase::SetWholeCondition(text);
    if (Lines.isEmpty())
        return;
    // Both boxes are reset only when the text produced lines; otherwise they keep their state.
    chkRow0->setChecked(false);
    chkCol0->setChecked(false);
    // From the last line back while lines have the shape "xy:..."; R0 and C0 lines whose range the
    // boxes can show leave the list for their boxes, the others stay.
    for (qsizetype i = Lines.size() - 1; i >= 0 && Lines.at(i).size() > 2 && Lines.at(i)[2] == QLatin1Char(':'); --i) {
        const QString &line = Lines.at(i);
        if (!IsEmptyLineTokens(QStringView(line).left(2)))
            continue;
        const bool rows = line.startsWith(QLatin1Char('R'));
        QComboBox *min = rows ? cbxMinRow0 : cbxMinCol0;
        QComboBox *max = rows ? cbxMaxRow0 : cbxMaxCol0;
        // The range is the text after "R0:" or "C0:".
        const std::optional<CondLineText::TRangeText> range = CondLineText::SplitRange(line.mid(3), u'-');
        if (!range || min->findText(range->min) < 0 || max->findText(range->max) < 0)
            continue;
        (rows ? chkRow0 : chkCol0)->setChecked(true);
        SelectEntry(min, range->min);
        SelectEntry(max, range->max);
        Lines.removeAt(i);
    }
    RefreshList(-1);
}

void TfrmFltRangeBase::PickRange(const QString &condition, QComboBox *min, QComboBox *max)
{
    const auto &pick = FltWindowServices().pickRange;
    if (condition.isEmpty() || !pick)
        return;
    // The service receives the window title, the condition and the help topic stored on btnHelp,
    // and its result is applied to min and max.
    SelectRange(min, max, pick(windowTitle(), condition, findChild<QPushButton *>(QStringLiteral("btnHelp"))->property("helpContext").toInt()));
}

// ---- the square grid ----------------------------------------------------------------------------

TfrmFltRange::TfrmFltRange(QWidget *parent)
    : TfrmFltRangeBase(parent)
{
    // BuildGrid is called here because only now does CreateFilter reach TRangeFilter.
    SetHelpContext(kRangeHelp);
    BuildGrid();
    ShowGrid();
}

std::unique_ptr<TFilter> TfrmFltRange::CreateFilter()
{
    return std::make_unique<TRangeFilter>();
}

// ---- the spiral grid ----------------------------------------------------------------------------

TfrmFltScrew::TfrmFltScrew(QWidget *parent)
    : TfrmFltRangeBase(parent)
{
    SetHelpContext(kScrewHelp);
    btnScrewHotLine = NewButton(QStringLiteral("江恩热线"), "btnScrewHotLine", EditorPanel());
    RzButton4 = NewButton(QStringLiteral("热码命中"), "RzButton4", EditorPanel());
    RzButton4->setProperty("tag", 3);
    RzButton4->setEnabled(bool(FltWindowServices().pickRange));
    IssueRow()->addWidget(btnScrewHotLine);
    IssueRow()->addWidget(RzButton4);
    Wire(btnScrewHotLine, [this] { btnScrewHotLineClick(); });
    Wire(RzButton4, [this] { PickRange(QStringLiteral("热线码命中(不含特码)"), cbxMin, cbxMax); });
    // As in TfrmFltRange, the grid is built only once the spiral's CreateFilter can be reached.
    BuildGrid();
    ShowGrid();
}

std::unique_ptr<TFilter> TfrmFltScrew::CreateFilter()
{
    return std::make_unique<TScrewFilter>();
}

void TfrmFltScrew::btnScrewHotLineClick()
{
    TByteArrayChip draw;
    // If the draw does not parse, nothing changes.
    if (!CondParse::Converts([&] { draw = TVqmResult::CodesToBytes(ResultOf(edtIssue->text()).trimmed()); }))
        return;
    TLineCounts counts;
    TVqmFunc::GridLineCounts(draw, Layout().Grid, counts);
    // Nothing follows the ":", so LoadLine sets only the boxes and the current min and max stay.
    LoadLine(TVqmFunc::HotLines(counts) + QLatin1Char(':'));
}

void RegisterRangeWindows()
{
    RegisterFilterWindow(TRangeFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltRange>(); });
    RegisterFilterWindow(TScrewFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltScrew>(); });
}

namespace {

// A namespace-scope object, so it is constructed during static initialization with
// RegisterRangeWindows, which covers both windows.
const TFilterWindowRegistration kWindows(RegisterRangeWindows);

} // namespace
