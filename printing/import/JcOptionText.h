#pragma once
// Jingcai bets saved from a betting site: the option texts of its spreadsheet ("周一001->胜,平")
// turned into jingcai bet lines. Match ids are resolved against today's date, which comes from a
// clock the tests can pin.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace JcOptionText {

// Raised with a user-facing text when a sheet or one of its rows cannot become bet lines.
class EJcSheetError : public std::runtime_error
{
public:
    explicit EJcSheetError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// The date the weekday names count from; an empty function restores the system clock.
void SetTodayFunc(std::function<QDate()> today);

// Play code and option code of one option text ("胜" SPF 3, "让平" RSP 1, "平/胜" BQC 13 ...).
void JcOptionCode(const QString &text, QString &play, QString &code);
// "周一001" → the id of the coming Monday's (today's, when it is Monday) match 001: yymmdd001.
void JcMatchIdFromWeekday(const QString &text, QString &id);
// A cell "周一001->胜,平;周二002->让胜" → the line's play and its matches text. A match whose options
// belong to two plays raises EJcSheetError: written under one play it would be a different bet.
void JcCodesFromOptionText(const QString &text, QString &play, QString &matches);
// Text cut at every Separator; a separator at the end adds no empty item.
void SplitText(const QString &text, const QString &separator, QStringList &items);
// The first sheet of a saved spreadsheet, from row 2 down to the first row whose first cell is
// empty, appended to Target as lines play|matches|pass|1 once the whole sheet has been read.
// Raises EJcSheetError (a file that is no readable workbook, a refused row); the import turns it
// into a note for the user.
void ReadJcSpreadsheet(const QString &fileName, QStringList &target);

} // namespace JcOptionText
