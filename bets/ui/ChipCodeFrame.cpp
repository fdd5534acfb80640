#include "ChipCodeFrame.h"

#include "CPBaseFunc.h"

#include "CommandGuard.h"
#include "InputForm.h"
#include "LotteryRecords.h"
#include "SmartChipForm.h"
#include "VqmChip.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kLabelPrefix = QStringLiteral("lblCode");
constexpr int kColumns = 10;
} // namespace

TfraChipCode::TfraChipCode(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fraChipCode"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(3);

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int n = 1; n <= kCodes; ++n) {
        auto *label = new TCodeLabel(TCPBaseFunc::NumberText(n), this);
        label->setObjectName(kLabelPrefix + QString::number(n));
        connect(label, &TCodeLabel::clicked, this, [this, n] { LabelClick(n); });
        grid->addWidget(label, (n - 1) / kColumns, (n - 1) % kColumns);
    }
    root->addLayout(grid);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("[投注号码]"), this));
    row->addStretch(1);
    btnInput310 = new QPushButton(QStringLiteral("录入"), this);
    btnInput310->setObjectName(QStringLiteral("btnInput310"));
    edtBallInput = new QLineEdit(this);
    edtBallInput->setObjectName(QStringLiteral("edtBallInput"));
    edtBallInput->setMaxLength(2);
    edtBallInput->setFixedWidth(32);
    btnRandomBall = new QPushButton(QStringLiteral("机选"), this);
    btnRandomBall->setObjectName(QStringLiteral("btnRandomBall"));
    btnRandomBall->setProperty("Tag", 16);
    btnClearBall = new QPushButton(QStringLiteral("清除"), this);
    btnClearBall->setObjectName(QStringLiteral("btnClearBall"));
    btnSmartChip = new QPushButton(QStringLiteral("智能"), this);
    btnSmartChip->setObjectName(QStringLiteral("btnSmartChip"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnInput310, edtBallInput, btnRandomBall, btnClearBall,
                                                       btnSmartChip}) {
        if (w != edtBallInput)
            w->setMaximumWidth(w->fontMetrics().horizontalAdvance(static_cast<QPushButton *>(w)->text()) + 20);
        row->addWidget(w);
    }
    root->addLayout(row);

    connect(btnInput310, &QPushButton::clicked, this, &TfraChipCode::btnInput310Click);
    connect(edtBallInput, &QLineEdit::textChanged, this, &TfraChipCode::edtBallInputChange);
    connect(btnRandomBall, &QPushButton::clicked, this, &TfraChipCode::btnRandomBallClick);
    connect(btnClearBall, &QPushButton::clicked, this, &TfraChipCode::ClearSelection);
    // The pick reads the draw database, which may fail.
    connect(btnSmartChip, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSmartChipClick(); }); });

    InitLabels();
}

void TfraChipCode::InitLabels()
{
    MaxPick = kCodes;
    SelectedColor = QColor(166, 202, 240);
    NormalColor = palette().color(QPalette::Button);
    for (QLabel *label : findChildren<QLabel *>()) {
        const QString name = label->objectName();
        if (!name.startsWith(kLabelPrefix))
            continue;
        bool ok = false;
        const int n = name.mid(kLabelPrefix.size(), 2).toInt(&ok);
        if (ok && IsValidCode(n)) {
            Labels[n] = label;
            if (!IsPicked(n))
                SetColor(label, NormalColor);
        }
    }
    ShowRange(CurLottery.RuleA);
}

void TfraChipCode::ShowRange(const TLotBaseRule &rule)
{
    for (int n = 1; n <= kCodes; ++n)
        if (Labels[n])
            Labels[n]->setVisible(n >= rule.CodeMin && n <= rule.CodeMax);
}

void TfraChipCode::SetColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, color);
    label->setPalette(p);
}

bool TfraChipCode::IsPicked(int n) const
{
    return IsValidCode(n) && Labels[n] && Labels[n]->palette().color(QPalette::Window) == SelectedColor;
}

void TfraChipCode::SelectAll(bool flag)
{
    for (int n = 1; n <= kCodes; ++n)
        if (Labels[n])
            SetColor(Labels[n], flag && Labels[n]->isEnabled() ? SelectedColor : NormalColor);
}

void TfraChipCode::SelectCode(int n, bool flag)
{
    if (!IsValidCode(n) || !Labels[n])
        return;
    SetColor(Labels[n], flag && Labels[n]->isEnabled() ? SelectedColor : NormalColor);
}

void TfraChipCode::SetAllEnabled(bool flag)
{
    for (int n = 1; n <= kCodes; ++n)
        if (Labels[n])
            Labels[n]->setEnabled(flag);
}

void TfraChipCode::SetCodeEnabled(int n, bool flag)
{
    if (IsValidCode(n) && Labels[n])
        Labels[n]->setEnabled(flag);
}

void TfraChipCode::EnableCodes(const QString &text, bool flag)
{
    SetAllEnabled(!flag);
    const TFlagTable listed = TCPBaseFunc::CodeItemFlags(text);
    for (int n = 1; n <= kCodes; ++n)
        if (listed[n - 1])
            SetCodeEnabled(n, flag);
}

QString TfraChipCode::GetCodeText() const
{
    TFlagTable picked{};
    for (int n = 1; n <= kCodes; ++n)
        picked[n - 1] = Labels[n] && !Labels[n]->isHidden() && Labels[n]->isEnabled() && IsPicked(n);
    return TCPBaseFunc::FlagsToCode(picked);
}

int TfraChipCode::SelectedCount() const
{
    int count = 0;
    for (int n = 1; n <= kCodes; ++n)
        if (Labels[n] && !Labels[n]->isHidden() && Labels[n]->isEnabled() && IsPicked(n))
            ++count;
    return count;
}

bool TfraChipCode::SetCodeText(const QString &text)
{
    ClearSelection();
    const TFlagTable typed = TCPBaseFunc::DigitPairFlags(text);
    for (int n = 1; n <= kCodes; ++n)
        if (typed[n - 1])
            SelectCode(n, true);
    return true;
}

void TfraChipCode::LabelClick(int n)
{
    if (IsPicked(n)) {
        SetColor(Labels[n], NormalColor);
        return;
    }
    if (SelectedCount() < MaxPick) {
        SetColor(Labels[n], SelectedColor);
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("对不起，您最多只能选择 %1 个号码！").arg(MaxPick));
}

void TfraChipCode::edtBallInputChange()
{
    const QString text = edtBallInput->text();
    if (text.size() != edtBallInput->maxLength())
        return;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        SelectCode(n, true);
    edtBallInput->clear();
    edtBallInput->setFocus();
}

void TfraChipCode::btnInput310Click()
{
    TfrmInput input(this);
    input.setWindowTitle(QStringLiteral("输入投注"));
    input.SetPrompt(QStringLiteral("请按数字格式输入投注复式，每个数字间可用逗号、空格或下划线隔开，例如：\r\n"
                                   "● 010306111516182230\r\n● 01,03,06,11,15,16,18,22,30\r\n"
                                   "提示：按回车键将生成一个逗号分隔符( ,)"));
    input.SetValue(QString());
    input.exec();
    if (input.Cancelled())
        return;
    const TLotBaseRule &rule = CurLottery.RuleA;
    QStringList foreign;
    SetCodeText(NumbersOfInput(input.GetValue(), rule.CodeMin, rule.CodeMax, foreign));
    if (!foreign.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("对不起，以下输入不是本彩票的号码（%1–%2），已忽略：\r\n%3")
                                    .arg(rule.CodeMin, 2, 10, QLatin1Char('0'))
                                    .arg(rule.CodeMax, 2, 10, QLatin1Char('0'))
                                    .arg(foreign.join(u' ')));
}

QString TfraChipCode::NumbersOfInput(const QString &text, int min, int max, QStringList &foreign)
{
    QStringList numbers;
    static const QRegularExpression separators(QStringLiteral("[\\s,\\-_+]+"));
    for (const QString &token : text.split(separators, Qt::SkipEmptyParts)) {
        bool digits = true;
        for (QChar ch : token)
            digits = digits && ch >= u'0' && ch <= u'9';
        if (!digits) {
            foreign << token;
            continue;
        }
        for (qsizetype i = 0; i < token.size(); i += 2) {
            const QString pair = token.mid(i, 2);
            const int n = pair.toInt();
            if (pair.size() < 2 || n < min || n > max)
                foreign << pair;
            else
                numbers << pair;
        }
    }
    return numbers.join(u' ');
}

void TfraChipCode::btnRandomBallClick()
{
    QString value = QString::number(btnRandomBall->property("Tag").toInt());
    if (!QueryText(QStringLiteral("输入选号个数"),
                   QStringLiteral("请输入要随机选取的号码个数：\r\n\r\n号码个数必须为一个整数，\r\n并且不能大于最大号码！"),
                   value, this))
        return;
    bool ok = false;
    const int count = value.trimmed().toInt(&ok);
    if (!ok) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，请输入一个整数！"));
        return;
    }
    // More numbers than the zone holds: all of them.
    const int codeMax = CurLottery.RuleA.CodeMax;
    const int wanted = std::min({count, MaxPick, codeMax});
    SetCodeText(TVqmChip::RandomCodes(codeMax, wanted).trimmed());
}

void TfraChipCode::btnSmartChipClick()
{
    TfrmSmartChip form; // the application's window, not the frame's
    if (form.exec() == QDialog::Accepted)
        SetCodeText(form.GetPickedCodes());
}
