#include "SelMantissaNumberFrame.h"

#include "DigitSelect.h"
#include "FramSelNum.h"

#include <QVBoxLayout>

namespace {
const QString kPrefix = QStringLiteral("Num");
} // namespace

TfraSelMantissa::TfraSelMantissa(QWidget *parent)
    : TfraBase(parent)
{
    resize(331, 317);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
}

void TfraSelMantissa::SetNumber(int value)
{
    m_number = value;
    qDeleteAll(Positions);
    Positions.clear();
    auto *column = static_cast<QVBoxLayout *>(layout());
    for (int n = 1; n <= value; ++n) {
        auto *position = new TFramSelNum(this);
        position->setObjectName(QStringLiteral("TFramSelNum") + QString::number(n));
        position->SetCaption(QStringLiteral("第%1位").arg(n));
        // Above the closing stretch, so position 1 stands at the top.
        column->insertWidget(n - 1, position);
        position->show();
        Positions << position;
    }
}

QString TfraSelMantissa::GetPattern() const
{
    QStringList digits;
    for (const TFramSelNum *position : Positions)
        if (!position->isHidden())
            digits << position->GetDigits();
    return TDigitSelect::JoinPattern(digits);
}

void TfraSelMantissa::SetPattern(const QString &text)
{
    QStringList digits;
    for (const TFramSelNum *position : Positions)
        digits << position->GetDigits();
    TDigitSelect::ApplyPattern(text, digits);
    for (qsizetype k = 0; k < Positions.size(); ++k)
        Positions[k]->SetDigits(digits[k]);
}

void TfraSelMantissa::SelectAllPositions(bool all)
{
    for (TFramSelNum *position : Positions)
        position->ApplyPreset(kPrefix, all ? TDigitSelect::kPresetAll : TDigitSelect::kPresetInvert);
}
