/*
 * Edits one lottery of the user's own in a modal dialog. LoadLottery copies the stored lottery
 * into m_draft and the controls, and btnSaveClick writes the controls back into a copy of m_draft
 * and saves it. The grade buttons insert, update or delete grades of m_draft.ResultID straight
 * away. A grade's rule is shown as one widget row per way in m_ways: ShowRule builds or drops rows
 * to match a TShotRule, and TypedRule reads them back. OpenGrades reloads m_grades and the grid,
 * then GradeRowChanged fills the controls and records in m_shown what it showed, so TypedGrade can
 * keep a row's stored texts while its rule is untouched.
 */
#include "EditLotForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ui_EditLotForm.h"

#include "dmLottery.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

void FillNumbers(QComboBox *box, int last, int initial)
{
    for (int n = 1; n <= last; ++n)
        box->addItem(QString::number(n));
    // findText gives -1 when Initial lies beyond Last, which leaves the box with no current item.
    box->setCurrentIndex(box->findText(QString::number(initial)));
}

// A value the box does not offer (a lottery of 10 numbers a bet in the database) joins its items
// in order, so that the box shows it and a save keeps it.
void SelectNumber(QComboBox *box, int value)
{
    const QString text = QString::number(value);
    if (box->findText(text) < 0) {
        int at = 0;
        // Items stay ascending, so the scan stops at the first item not below Value: with 1..8
        // offered and 10 asked, At reaches 8 and 10 goes last.
        while (at < box->count() && box->itemText(at).toInt() < value)
            ++at;
        box->insertItem(at, text);
    }
    box->setCurrentIndex(box->findText(text));
}

// The special number of a way as the query reads it: not looked at ("n"), not hit ("n+0"), hit
// ("n+1").
const struct {
    // Stored as item data, so TypedRule reads it back with currentData and ShowRule selects it
    // with findData.
    int Special;
    const char *Text;
} kSpecialChoices[] = {{-1, "特码不限"}, {0, "不中特码"}, {1, "命中特码"}};

} // namespace

// Builds the form as for a new lottery: numbers 1..49 with 1 to 21 selected, and 1..8 numbers a
// bet with 6 selected.
TfrmEditLot::TfrmEditLot(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmEditLot>())
{
    setObjectName(QStringLiteral("frmEditLot"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont heading = ui->lblHeading->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    ui->lblHeading->setFont(heading);
    FillNumbers(ui->cbxMinCode, 49, 1);
    FillNumbers(ui->cbxMaxCode, 49, 21);
    FillNumbers(ui->cbxCodeCount, 8, 6);
    // ShowRule reads cbxCodeCount, so it runs after the boxes are filled; with 6 a bet the one
    // way's hits range over 0..6.
    ShowRule({{TShotPattern{1, -1}}});
    resize(460, 560);

    ConnectGuarded(ui->chkHaveTM, &QCheckBox::toggled, this, &TfrmEditLot::ApplyDependencies);
    ConnectGuarded(ui->btnORShot, &QPushButton::clicked, this, &TfrmEditLot::AddWay);
    ConnectGuarded(ui->cbxCodeCount, &QComboBox::currentTextChanged, this, &TfrmEditLot::FitHitRanges);
    ConnectGuarded(ui->btnSave, &QPushButton::clicked, this, &TfrmEditLot::btnSaveClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(ui->btnInsertGrade, &QPushButton::clicked, this, &TfrmEditLot::btnInsertGradeClick);
    ConnectGuarded(ui->btnSaveGrade, &QPushButton::clicked, this, &TfrmEditLot::btnSaveGradeClick);
    ConnectGuarded(ui->btnDeleteGrade, &QPushButton::clicked, this, &TfrmEditLot::btnDeleteGradeClick);
    // currentCellChanged passes the new row first; only that argument is used.
    ConnectGuarded(ui->dbgGrade, &QTableWidget::currentCellChanged, this, [this](int row) { GradeRowChanged(row); });
    // The grid and the way rows are made consistent once here, before any LoadLottery call.
    OpenGrades();
    ApplyDependencies();
}

TfrmEditLot::~TfrmEditLot() = default;

int TfrmEditLot::EditLottery(int LotteryID, QWidget *owner)
{
    // The window lives on the stack for the modal loop, and its id is read after exec returns.
    // That id is whatever m_draft holds then, which btnSaveClick replaces with the saved draft.
    TfrmEditLot window(owner);
    window.LoadLottery(LotteryID);
    window.exec();
    return window.LotteryID();
}

void TfrmEditLot::LoadLottery(int LotteryID)
{
    // m_draft is reset first; after a database error the warning is shown and the controls show
    // whatever m_draft then holds.
    m_draft = TLotteryDraft();
    if (LotteryID != -1) {
        try {
            LoadLotteryDraft(*dmLottery, LotteryID, m_draft);
        } catch (const EDatabaseError &e) {
            TShareFunc::ShowWarning(e.Message());
        }
    }
    ui->edtLotName->setText(m_draft.Name);
    (m_draft.Welfare ? ui->rdbFc : ui->rdbTc)->setChecked(true);
    // SelectNumber rather than a plain selection, so a stored value outside the offered items
    // still shows and is saved unchanged.
    SelectNumber(ui->cbxMinCode, m_draft.CodeMin);
    SelectNumber(ui->cbxMaxCode, m_draft.CodeMax);
    SelectNumber(ui->cbxCodeCount, m_draft.CodeCount);
    ui->chkHaveTM->setChecked(m_draft.HaveSpecial);
    ui->chkActive->setChecked(m_draft.Active);
    // OpenGrades reads the grade set of m_draft.ResultID, so it runs only after the draft is
    // loaded.
    OpenGrades();
    ApplyDependencies();
}

void TfrmEditLot::ApplyDependencies()
{
    // Only a lottery with a special number lets a way choose it; a way that names it keeps
    // showing what it holds.
    const bool special = ui->chkHaveTM->isChecked();
    for (const TWayRow &way : std::as_const(m_ways))
        way.Special->setEnabled(special);
}

void TfrmEditLot::ShowRule(const TShotRule &rule)
{
    // Rows are kept and refilled; the ones left over go later, as the button that asked may be
    // among them.
    while (m_ways.size() > rule.Ways.size()) {
        QWidget *row = m_ways.takeLast().Row;
        row->hide();
        // Taking the row out of its parent also takes it out of the layout at once, so FitShotArea
        // no longer measures it.
        row->setParent(nullptr);
        row->deleteLater();
    }
    while (m_ways.size() < rule.Ways.size()) {
        // Rows are only appended and taken from the end, so the index captured by the Remove
        // lambda stays the row's position.
        const int index = static_cast<int>(m_ways.size());
        const QString n = QString::number(index + 1);
        auto *row = new QWidget(ui->pnlShots);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        TWayRow way{row, new QLabel(row), new QSpinBox(row), new QComboBox(row), new QToolButton(row)};
        way.Label->setObjectName(QStringLiteral("lblShot") + n);
        way.Hits->setObjectName(QStringLiteral("edtShot") + n);
        way.Hits->setMinimum(0);
        way.Special->setObjectName(QStringLiteral("cbxShotTM") + n);
        for (const auto &choice : kSpecialChoices)
            way.Special->addItem(QString::fromUtf8(choice.Text), choice.Special);
        way.Remove->setObjectName(QStringLiteral("btnDelShot") + n);
        way.Remove->setText(QStringLiteral("移除"));
        way.Remove->setToolTip(QStringLiteral("移除这种命中方式"));
        line->addWidget(way.Label);
        line->addWidget(way.Hits);
        line->addWidget(new QLabel(QStringLiteral("个基码"), row));
        line->addWidget(way.Special);
        line->addWidget(way.Remove);
        line->addStretch();
        ui->shotRows->addWidget(row);
        ConnectGuarded(way.Remove, &QToolButton::clicked, this, [this, index] { RemoveWay(index); });
        // A count lowered below the numbers a bet no longer keeps the larger ones offered.
        ConnectGuarded(way.Hits, &QSpinBox::valueChanged, this, &TfrmEditLot::FitHitRanges);
        m_ways.append(way);
    }
    // Each row is refilled from the rule. The hits maximum is widened to a stored count above the
    // numbers a bet: 7 hits with 6 a bet gives 0..7.
    const int perBet = ui->cbxCodeCount->currentText().toInt();
    for (int i = 0; i < m_ways.size(); ++i) {
        const TWayRow &way = m_ways.at(i);
        const TShotPattern &p = rule.Ways.at(i);
        way.Label->setText(i == 0 ? QStringLiteral("命中") : QStringLiteral("或者命中"));
        // Blocking keeps setMaximum and setValue from firing FitHitRanges while rows are half
        // filled.
        const QSignalBlocker block(way.Hits);
        way.Hits->setMaximum(qMax(perBet, p.Hits));
        way.Hits->setValue(p.Hits);
        // A Special outside the three choices gives index -1, a box with nothing chosen.
        way.Special->setCurrentIndex(way.Special->findData(p.Special));
    }
    ui->lblNoShot->setVisible(m_ways.isEmpty());
    ApplyDependencies();
    FitShotArea();
}

void TfrmEditLot::AddWay()
{
    // Starts from what the rows show, so unsaved edits in other ways survive the rebuild.
    TShotRule rule = TypedRule();
    // The next way starts as the last one: the next tier is one change away.
    rule.Ways.append(rule.Ways.isEmpty() ? TShotPattern{1, ui->chkHaveTM->isChecked() ? 0 : -1} : rule.Ways.last());
    ShowRule(rule);
    // A zero timer lets the new row be laid out before the scroll area is asked to show it; the
    // check covers rows gone meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!m_ways.isEmpty())
            ui->scrShots->ensureWidgetVisible(m_ways.last().Hits);
    });
}

void TfrmEditLot::RemoveWay(int index)
{
    // Rebuilding without one way shifts the later ways up one row; an index past the last way
    // changes nothing.
    TShotRule rule = TypedRule();
    if (index < rule.Ways.size())
        rule.Ways.removeAt(index);
    ShowRule(rule);
}

void TfrmEditLot::FitHitRanges()
{
    // With 8 a bet lowered to 5, a way showing 7 keeps maximum 7 and a way showing 3 gets 5.
    const int perBet = ui->cbxCodeCount->currentText().toInt();
    for (const TWayRow &way : std::as_const(m_ways))
        way.Hits->setMaximum(qMax(perBet, way.Hits->value()));
}

void TfrmEditLot::FitShotArea()
{
    // Up to three ways in sight; more scroll.
    const int shown = qBound(1, static_cast<int>(m_ways.size()), 3);
    const int line = m_ways.isEmpty() ? ui->lblNoShot->sizeHint().height() : m_ways.first().Row->sizeHint().height();
    // With three rows of 24 pixels and spacing 6, the height is 3*24 + 2*6 = 84; with no rows, one
    // placeholder line shows.
    ui->scrShots->setFixedHeight(shown * line + (shown - 1) * ui->shotRows->spacing());
    // As wide as a way needs, with room for the scroll bar that more ways bring.
    ui->scrShots->setMinimumWidth(ui->pnlShots->minimumSizeHint().width() +
                                  ui->scrShots->verticalScrollBar()->sizeHint().width());
}

void TfrmEditLot::btnSaveClick()
{
    // Works on a copy, so m_draft changes only when the save succeeds.
    TLotteryDraft draft = m_draft;
    draft.Name = ui->edtLotName->text().trimmed();
    if (!IsValidLotteryName(draft.Name)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请输入彩票玩法名称，名称中不能含有“=”、“[”、“]”或换行！"));
        ui->edtLotName->setFocus();
        return;
    }
    draft.Welfare = ui->rdbFc->isChecked();
    draft.CodeMin = ui->cbxMinCode->currentText().toInt();
    draft.CodeMax = ui->cbxMaxCode->currentText().toInt();
    draft.CodeCount = ui->cbxCodeCount->currentText().toInt();
    draft.HaveSpecial = ui->chkHaveTM->isChecked();
    draft.Active = ui->chkActive->isChecked();

    // Taken before the save and used only to word a rule-table failure.
    const bool isNew = draft.LotteryID == -1;
    QStringList kept;
    // Kept receives the grades whose rule needs a special number the lottery lacks; they are
    // listed, not changed.
    switch (SaveLotteryDraft(*dmLottery, draft, &kept)) {
    case TLotterySaveResult::Saved:
        // A second save of a new lottery updates it.
        m_draft = draft;
        TShareFunc::ShowInfo(QStringLiteral("保存成功!"));
        if (!kept.isEmpty())
            TShareFunc::ShowInfo(QStringLiteral("本玩法没有特别号码，以下奖级中须命中特别号码的规则不会中奖"
                                                "（规则保持不变，勾选“是否包含特码”后仍然有效）：") +
                                 kept.join(QStringLiteral("、")));
        // The grades now read as the saved lottery has them written.
        if (const TGradeRow *current = CurrentGrade())
            OpenGrades(current->ID);
        else
            OpenGrades();
        break;
    case TLotterySaveResult::RuleFailed:
        TShareFunc::ShowInfo(isNew ? QStringLiteral("插入玩法规则表出现错误!") : QStringLiteral("更新玩法规则表出现错误!"));
        break;
    case TLotterySaveResult::LotteryFailed:
        TShareFunc::ShowInfo(QStringLiteral("保存失败!"));
        break;
    }
}

bool TfrmEditLot::TypedGrade(TGradeRow &grade)
{
    bool ok = false;
    // The bonus must parse as a whole number after trimming; an empty box fails.
    const int bonus = ui->edtBonus->text().trimmed().toInt(&ok);
    if (!ok) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，中奖金额必须为一整数！"));
        ui->edtBonus->setFocus();
        return false;
    }
    const TShotRule rule = TypedRule();
    if (rule.Ways.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请设置奖等规则（至少一种命中方式）！"));
        ui->btnORShot->setFocus();
        return false;
    }
    const bool special = ui->chkHaveTM->isChecked();
    grade.GradeID = ui->edtGrade->value();
    grade.GradeName = ui->edtBonusName->text();
    // With no grade row shown m_shown is empty, and both texts are built from the rule.
    if (m_shown && m_shown->Controls == rule) {
        // The rule of the row shown, untouched: written back as it was, its own words included.
        grade.GradeMemo = m_shown->GradeMemo;
        grade.ShotTypeA = m_shown->ShotTypeA;
    } else {
        grade.GradeMemo = GradeMemoText(rule, special);
        grade.ShotTypeA = ShotTypeText(rule);
    }
    grade.GradeBounsMemo = BonusMemoText(bonus);
    grade.GradeBouns = bonus;
    return true;
}

TShotRule TfrmEditLot::TypedRule() const
{
    TShotRule rule;
    // One pattern per row in row order; Special is the chosen item's data, -1, 0 or 1.
    for (const TWayRow &way : m_ways)
        rule.Ways.append({way.Hits->value(), way.Special->currentData().toInt()});
    return rule;
}

const TGradeRow *TfrmEditLot::CurrentGrade() const
{
    const int row = ui->dbgGrade->currentRow();
    // Grid rows match m_grades one to one because OpenGrades fills both together; row -1 or a row
    // beyond the list gives null.
    return row >= 0 && row < m_grades.size() ? &m_grades.at(row) : nullptr;
}

void TfrmEditLot::btnInsertGradeClick()
{
    TGradeRow grade;
    if (!TypedGrade(grade))
        return;
    // The lottery row learns a new grade set only when the lottery is saved.
    const bool inserted = InsertGrade(*dmLottery, m_draft.ResultID, grade);
    TShareFunc::ShowInfo(inserted ? QStringLiteral("保存成功!") : QStringLiteral("保存失败!"));
    // LastInsertRowId makes the new grade current; after a failure 0 is passed, which leaves the
    // first row current unless a grade has ID 0.
    OpenGrades(inserted ? dmLottery->conShare.LastInsertRowId() : 0);
}

void TfrmEditLot::btnSaveGradeClick()
{
    const TGradeRow *current = CurrentGrade();
    if (!current)
        return;
    TGradeRow grade;
    // TypedGrade does not set ID, so the one copied here is the row UpdateGrade changes.
    grade.ID = current->ID;
    if (!TypedGrade(grade))
        return;
    TShareFunc::ShowInfo(UpdateGrade(*dmLottery, m_draft.ResultID, grade) ? QStringLiteral("保存成功!")
                                                                           : QStringLiteral("保存失败!"));
    OpenGrades(grade.ID);
}

void TfrmEditLot::btnDeleteGradeClick()
{
    const TGradeRow *current = CurrentGrade();
    if (!current)
        return;
    const bool deleted = DeleteGrade(*dmLottery, current->ID);
    // The current grade is gone, so the first remaining row becomes current.
    OpenGrades();
    TShareFunc::ShowInfo(deleted ? QStringLiteral("删除成功。") : QStringLiteral("删除失败。"));
}

void TfrmEditLot::OpenGrades(qint64 ID)
{
    m_grades.clear();
    // A lottery without a grade set (ResultID -1), or no database module, shows an empty grid.
    if (m_draft.ResultID != -1 && dmLottery) {
        try {
            m_grades = LoadGradeSet(*dmLottery, m_draft.ResultID);
        } catch (const EDatabaseError &e) {
            TShareFunc::ShowWarning(e.Message());
        }
    }
    QTableWidget *grid = ui->dbgGrade;
    int current = m_grades.isEmpty() ? -1 : 0;
    {
        // Signals stay blocked while the grid is rebuilt, so GradeRowChanged runs once, at the
        // end, for the row chosen.
        const QSignalBlocker block(grid);
        grid->clearContents();
        grid->setRowCount(static_cast<int>(m_grades.size()));
        for (int r = 0; r < m_grades.size(); ++r) {
            const TGradeRow &g = m_grades.at(r);
            const QStringList cells{QString::number(g.GradeID), g.GradeName, QString::number(g.GradeBouns)};
            for (int c = 0; c < cells.size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
            if (g.ID == ID)
                current = r;
        }
        grid->setCurrentCell(current, 0);
    }
    // Only updating needs an existing row; inserting stays open on an empty grid.
    ui->btnSaveGrade->setEnabled(!m_grades.isEmpty());
    GradeRowChanged(current);
}

void TfrmEditLot::GradeRowChanged(int row)
{
    if (row < 0 || row >= m_grades.size()) {
        // Forgetting the shown rule makes a later save build the texts from the controls.
        m_shown.reset();
        return;
    }
    const TGradeRow &g = m_grades.at(row);
    ui->edtGrade->setValue(g.GradeID);
    ui->edtBonusName->setText(g.GradeName);
    // Every way of the rule, as the prize query reads it; a rule without one wins nothing and
    // shows none.
    ShowRule(ReadShotType(g.ShotTypeA));
    ui->edtBonus->setText(QString::number(g.GradeBouns));
    // Recorded from TypedRule after ShowRule, so TypedGrade compares against the rule as the
    // controls hold it, not as stored.
    m_shown = TShownRule{TypedRule(), g.ShotTypeA, g.GradeMemo};
}
