#include "frmStdFzFltBase.h"

#include "CondLineText.h"
#include "FltWindowServices.h"
#include "frmCommFltBase.h"
#include "StrConv.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmStdFzFltBase::TfrmStdFzFltBase(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("分组过滤"));
    QWidget *panel = EditorPanel();
    m_extra = new QVBoxLayout;
    EditorLayout()->addLayout(m_extra);

    auto *grid = new QGridLayout;
    for (int i = 0; i < kTeams; ++i) {
        const QString n = QString::number(i + 1);
        auto *box = new QCheckBox(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), panel);
        box->setObjectName(QStringLiteral("chkTeam") + n);
        auto *label = new QLabel(QStringLiteral("第%1位号码").arg(i + 1), panel);
        label->setObjectName(QStringLiteral("lblBit") + n);
        grid->addWidget(box, i, 0);
        grid->addWidget(label, i, 1);
    }
    btnSelectFirst = new QPushButton(QStringLiteral("选"), panel);
    btnSelectFirst->setObjectName(QStringLiteral("btnSelectFirst"));
    grid->addWidget(btnSelectFirst, 0, 2);
    EditorLayout()->addLayout(grid);

    auto *range = new QHBoxLayout;
    cbxMin = new QComboBox(panel);
    cbxMin->setObjectName(QStringLiteral("cbxMin"));
    cbxMax = new QComboBox(panel);
    cbxMax->setObjectName(QStringLiteral("cbxMax"));
    TfrmCommFltBase::FillRangeCombo(cbxMin, 0, 0, 7);
    TfrmCommFltBase::FillRangeCombo(cbxMax, 0, 4, 7);
    lblRange = new QLabel(QStringLiteral("≤分组范围≤"), panel);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    range->addWidget(cbxMin);
    range->addWidget(lblRange);
    range->addWidget(cbxMax);
    range->addStretch(1);
    EditorLayout()->addLayout(range);

    auto *operation = new QHBoxLayout;
    radKeep = new QRadioButton(QStringLiteral("保留"), panel);
    radKeep->setObjectName(QStringLiteral("radKeep"));
    radDelete = new QRadioButton(QStringLiteral("滤除  符合条件的投注"), panel);
    radDelete->setObjectName(QStringLiteral("radDelete"));
    radDelete->setChecked(true);
    ErrHelpBtn = new QPushButton(QStringLiteral("容错助手"), panel);
    ErrHelpBtn->setObjectName(QStringLiteral("ErrHelpBtn"));
    operation->addWidget(radKeep);
    operation->addWidget(radDelete);
    operation->addStretch(1);
    operation->addWidget(ErrHelpBtn);
    EditorLayout()->addLayout(operation);
    EditorLayout()->addStretch(1);
    // This window's tolerance assistant is ErrHelpBtn.
    SzcErrHelpBtn->hide();

    for (int i = 0; i < kTeams; ++i) {
        chkTeam[size_t(i)] = findChild<QCheckBox *>(QStringLiteral("chkTeam%1").arg(i + 1));
        lblBit[size_t(i)] = findChild<QLabel *>(QStringLiteral("lblBit%1").arg(i + 1));
    }
    SetTeamCount(AppSession().Lottery.CodeCountA + AppSession().Lottery.CodeCountB);

    ErrHelpBtn->setEnabled(bool(FltWindowServices().errAssistant));
    Wire(btnSelectFirst, [this] { btnSelectFirstClick(); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(ErrHelpBtn, [this] { ErrHelpBtnClick(); });
}

void TfrmStdFzFltBase::LoadLine(const QString &line)
{
    bool hasBody = false;
    const CondLineText::TMaskLine read = CondLineText::ReadMaskLine(line, &hasBody);
    (read.deleteLine ? radDelete : radKeep)->setChecked(true);
    if (!hasBody)
        return;
    SetTeamMask(read.mask);
    SetRangeText(read.range);
}

bool TfrmStdFzFltBase::RangeValues(int &min, int &max) const
{
    const std::optional<int> lo = TryStrToInt(cbxMin->currentText());
    const std::optional<int> hi = TryStrToInt(cbxMax->currentText());
    if (!lo || !hi)
        return false;
    min = *lo;
    max = *hi;
    return true;
}

QString TfrmStdFzFltBase::BuildLine()
{
    int min = 0, max = 0;
    if (!RangeValues(min, max)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return QString();
    }
    if (!CheckMinMax(min, max, true))
        return QString();
    const QString mask = GetTeamMask();
    if (!CondLineText::MaskHasPosition(mask)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return QString();
    }
    return CondLineText::MaskLine(radDelete->isChecked(), mask, GetRangeText());
}

QString TfrmStdFzFltBase::GetRangeText()
{
    return CondLineText::RangeText(cbxMin->currentText(), cbxMax->currentText());
}

void TfrmStdFzFltBase::SetRangeText(const QString &text)
{
    SelectRange(cbxMin, cbxMax, text);
}

void TfrmStdFzFltBase::SetTeamCount(int count)
{
    for (int i = 0; i < kTeams; ++i) {
        chkTeam[size_t(i)]->setVisible(i < count);
        lblBit[size_t(i)]->setVisible(i < count);
    }
}

QString TfrmStdFzFltBase::GetTeamMask() const
{
    QList<bool> used;
    for (QCheckBox *box : chkTeam)
        if (box->isVisibleTo(this))
            used << box->isChecked();
    return CondLineText::MaskText(used);
}

void TfrmStdFzFltBase::SetTeamMask(const QString &mask)
{
    const QList<bool> used = CondLineText::MaskPositions(mask, kTeams);
    for (qsizetype i = 0; i < used.size(); ++i)
        chkTeam[size_t(i)]->setChecked(used[i]);
}

void TfrmStdFzFltBase::btnSelectFirstClick()
{
    const bool on = !chkTeam[0]->isChecked();
    for (QCheckBox *box : chkTeam)
        box->setChecked(on);
}

void TfrmStdFzFltBase::btnHisFltClick()
{
    SelectRange(cbxMin, cbxMax, RunFilterAssistant());
}

void TfrmStdFzFltBase::ErrHelpBtnClick()
{
    const auto &assistant = FltWindowServices().errAssistant;
    if (!assistant)
        return;
    if (std::unique_ptr<TFilter> f = PreparedFilter())
        assistant(*f, f->Name, 0);
}

void TfrmStdFzFltBase::RunToleranceAssistant()
{
    ErrHelpBtnClick();
}
