#include "ChipCodeFrame.h"

#include "CommandGuard.h"
#include "InputForm.h"
#include "LotteryRecords.h"
#include "SmartChipForm.h"
#include "VqmChip.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

TfraChipCode::TfraChipCode(QWidget *parent)
    : TCodeLabelFrame(parent)
{
    setObjectName(QStringLiteral("fraChipCode"));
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
    RootLayout()->addLayout(row);

    ConnectGuarded(btnInput310, &QPushButton::clicked, this, &TfraChipCode::btnInput310Click);
    ConnectGuarded(edtBallInput, &QLineEdit::textChanged, this, [this] { PickTypedCode(edtBallInput); });
    ConnectGuarded(btnRandomBall, &QPushButton::clicked, this, &TfraChipCode::btnRandomBallClick);
    ConnectGuarded(btnClearBall, &QPushButton::clicked, this, &TfraChipCode::ClearSelection);
    // The pick reads the draw database, which may fail.
    connect(btnSmartChip, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSmartChipClick(); }); });

    InitLabels();
}

void TfraChipCode::InitLabels()
{
    BindLabels();
    ShowRange(AppSession().Lottery.RuleA);
}

void TfraChipCode::ShowRange(const TLotBaseRule &rule)
{
    ShowRange(rule.CodeMin, rule.CodeMax);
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
    const TLotBaseRule &rule = AppSession().Lottery.RuleA;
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
    // A number field from 1 to the largest number (no more than MaxPick): it takes no sign, no
    // number above the zone, and a count below 1 becomes 1.
    const int most = std::max(1, std::min(MaxPick, AppSession().Lottery.RuleA.CodeMax));
    QString value = QString::number(btnRandomBall->property("Tag").toInt());
    if (!QueryNumberText(QStringLiteral("输入选号个数"),
                         QStringLiteral("请输入要随机选取的号码个数：\r\n\r\n号码个数必须为一个整数，\r\n并且不能大于最大号码！"),
                         value, 1, most, this))
        return;
    bool ok = false;
    const int count = value.trimmed().toInt(&ok);
    if (!ok) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，请输入一个整数！"));
        return;
    }
    SetCodeText(TVqmChip::RandomCodes(AppSession().Lottery.RuleA.CodeMax, std::clamp(count, 1, most)).trimmed());
}

void TfraChipCode::btnSmartChipClick()
{
    TfrmSmartChip form; // the application's window, not the frame's
    if (form.exec() == QDialog::Accepted)
        SetCodeText(form.GetPickedCodes());
}
