/*
 * Converts between Qt dates and OLE day serials through the difference of Julian day numbers, with
 * the time of day as a fraction of 86400 seconds. FromText parses the accepted text forms into the
 * same serial.
 */
#include "OleDate.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr qint64 kJulianDayOfSerialZero = 2415019; // 30 December 1899
constexpr double kSecondsPerDay = 86400.0;
} // namespace

namespace OleDate {

double FromDate(const QDate &date)
{
    // 31 December 1899 gives 1, and 1 January 1900 gives 2.
    return static_cast<double>(date.toJulianDay() - kJulianDayOfSerialZero);
}

double FromDateTime(const QDateTime &dateTime)
{
    return FromDate(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
}

QDateTime ToDateTime(double serial)
{
    // Whole milliseconds, so that 0.5 comes back as 12:00:00.000 and not 11:59:59.999.
    qint64 ms = std::llround(serial * kSecondsPerDay * 1000.0);
    const qint64 msPerDay = static_cast<qint64>(kSecondsPerDay) * 1000;
    // Integer division truncates toward zero, so for a serial before day zero the remainder comes
    // out negative and is moved into the day before. Example: −0.25 gives ms −21,600,000 and days
    // 0, then ms 64,800,000 and days −1, which is 29 December 1899 18:00.
    qint64 days = ms / msPerDay;
    ms %= msPerDay;
    if (ms < 0) {
        ms += msPerDay;
        --days;
    }
    const QDate date = QDate::fromJulianDay(days + kJulianDayOfSerialZero);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double Today()
{
    return FromDate(QDate::currentDate());
}

bool FromText(const QString &text, double &serial)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    // A date that matches the pattern but does not exist, such as 2023-02-30, makes an invalid
    // QDate and is refused.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    // The time groups are captured only when a time part was written; missing seconds count as 0,
    // and a time such as 25:00 fails isValid.
    if (m.hasCaptured(4)) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid())
            return false;
    }
    serial = FromDate(date) + time.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
    return true;
}

} // namespace OleDate
