/*
 * Helpers shared by the number tickets. They build section names through PrinterSection, read
 * layout values, form box keys, and queue number and multiplier marks into a TMarkBatch. Nothing
 * is drawn here; callers draw the batch themselves.
 */
#include "NumberTicketType.h"

#include <QFileInfo>

QString TNumberTicketType::ChipSection(int position) const
{
    return PrinterSection(QStringLiteral("Chip%1").arg(position));
}

QString TNumberTicketType::MulSection() const
{
    return PrinterSection(QStringLiteral("Mul"));
}

bool TNumberTicketType::LayoutFileNameHas(std::initializer_list<const char *> names) const
{
    // The folder is the program's, which says nothing about the ticket.
    const QString name = QFileInfo(QString(m_bill.FileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Matching is by substring of the file name only. Backslashes were turned into slashes first
    // so that QFileInfo strips a folder written either way.
    for (const char *n : names)
        if (name.contains(QString::fromUtf8(n)))
            return true;
    return false;
}

QString TNumberTicketType::Value(const QString &section, const QString &key) const
{
    return m_layout->ReadString(section, key, QString());
}

bool TNumberTicketType::HasValue(const QString &section, const QString &key) const
{
    // A key that is missing and a key with an empty value both count as having no value.
    return !Value(section, key).isEmpty();
}

QString TNumberTicketType::BoxKey(const char *prefix, qsizetype n)
{
    // There is no zero padding, so prefix "r" with n = 7 gives "r7".
    return QString::fromLatin1(prefix) + QString::number(n);
}

void TNumberTicketType::AddNumbers(TMarkBatch &batch, const QString &section, const char *prefix,
                                   const QList<int> &numbers, TMarkMode mode)
{
    for (int n : numbers)
        batch.Add(section, BoxKey(prefix, n), mode);
}

void TNumberTicketType::AddDigitMultiplier(TMarkBatch &batch, const QString &failText) const
{
    const QString section = MulSection();
    // Splits the multiplier by its digits. 25 queues MG5 and MS2, 10 queues MG0 and MS1, and 7
    // queues only MG7.
    batch.Add(section, QStringLiteral("MG%1").arg(Multiplier % 10), TMarkMode::Strict, failText);
    if (Multiplier / 10 > 0)
        batch.Add(section, QStringLiteral("MS%1").arg(Multiplier / 10), TMarkMode::Strict, failText);
}

void TNumberTicketType::AddMultiplierBox(TMarkBatch &batch) const
{
    const QString section = MulSection();
    const QString failText = QString::fromUtf8(MulFailText);
    // The box is named by the whole value, so 12 needs a box "M12". The flag box is queued only
    // when the Mul section gives it a value.
    batch.Add(section, QStringLiteral("M%1").arg(Multiplier), TMarkMode::Strict, failText);
    if (HasValue(section, QStringLiteral("flag")))
        batch.Add(section, QStringLiteral("flag"), TMarkMode::Strict, failText);
}
