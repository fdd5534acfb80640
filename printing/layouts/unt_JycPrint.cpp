#include "unt_JycPrint.h"

#include "TicketNumbers.h"
#include "unt_PrintFactory.h"
#include "unt_VqmShare.h"

namespace {
bool ReadSilverOnly(const IBillLayout &layout)
{
    return layout.ReadBool(QStringLiteral("User"), QStringLiteral("printsilveronly"), false);
}
} // namespace

bool TJycPrint::PrintSingle(int index, int position)
{
    m_silverOnly = ReadSilverOnly(*m_layout);
    QString text = m_singleBets.at(index);
    // Five silver numbers written before "+": the gold number behind it is moved to the front.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus >= 14)
        text = text.mid(plus + 1, 10).trimmed() + QLatin1Char(' ') + text.left(plus).trimmed();
    const qsizetype joined = text.indexOf(QStringLiteral(" + "));
    if (joined >= 0)
        text.replace(joined, 3, QLatin1Char(' '));
    QList<int> numbers = TicketNumbers::OfText(text);
    // Silver numbers alone: a gold place that is never marked.
    if (numbers.size() < 6) {
        numbers.prepend(0);
        m_silverOnly = true;
    }

    const QString chip = QStringLiteral("Chip%1").arg(position);
    TMarkBatch batch(*this);
    if (!m_silverOnly)
        batch.Add(chip, QStringLiteral("b%1").arg(numbers[0]), TMarkMode::Soft);
    for (qsizetype i = 1; i < numbers.size(); ++i)
        batch.Add(chip, QStringLiteral("r%1").arg(numbers[i]), TMarkMode::Soft);
    return batch.Draw();
}

bool TJycPrint::PrintMultiple(int index, int)
{
    m_silverOnly = ReadSilverOnly(*m_layout);
    const QString &text = m_multipleBets.at(index);
    QString gold;
    QString silver;
    if (text.indexOf(QLatin1Char('+')) <= 0) {
        silver = text.trimmed();
        m_silverOnly = true;
    } else {
        TVqmShare::SplitRedBlue(text, gold, silver);
    }
    const QList<int> silvers = TicketNumbers::OfText(silver);
    const QList<int> golds = TicketNumbers::OfText(gold);

    const QString chip = QStringLiteral("Chip1");
    TMarkBatch batch(*this);
    for (int n : silvers)
        batch.Add(chip, QStringLiteral("r%1").arg(n), TMarkMode::Soft);
    if (!m_silverOnly)
        for (int n : golds)
            batch.Add(chip, QStringLiteral("b%1").arg(n), TMarkMode::Soft);
    batch.Add(chip, QStringLiteral("FS"), TMarkMode::Soft);
    return batch.Draw();
}

namespace {
const TPrintTypeRegistrar JycPrintType("TJycPrint", [](const TPrintTypeChoice &) { return std::make_unique<TJycPrint>(); });
} // namespace
