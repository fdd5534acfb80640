#pragma once
// Dates of the draw database: a date and time is kept as its OLE day serial, the days since
// 30 December 1899 with the time of day as the fraction. Wall-clock fields, no time zone.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace OleDate {

double FromDate(const QDate &date);
double FromDateTime(const QDateTime &dateTime);
QDateTime ToDateTime(double serial);
// Today at midnight.
double Today();
// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" (a "T" may stand for the blank, seconds may be left
// out). False when the text is no valid date of that form.
bool FromText(const QString &text, double &serial);

} // namespace OleDate
