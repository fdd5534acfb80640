#pragma once
// Starting a print job from the print window: the checks of the ranges the user chose, the
// ticket extras, and the making of the print type when the job begins. Everything the print type
// is made from is copied on the user-interface thread when print is pressed (TPrintTypeSetup), so
// the job thread reads no control and no settings store.

#include "DbUserIni.h"
#include "unt_PrintBase.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IUsbPrinterPort;

// The user's choice on a ticket tab. Pages exist only for single bets.
enum class TTicketRangeKind { All, Pages, Bets };

struct TTicketRangeInput {
    QString PauseText;    // "打印检查" after every n tickets
    bool Multiple = false; // the multiple-bet tab
    TTicketRangeKind Kind = TTicketRangeKind::All;
    QString FromText, ToText; // the range's two edits
    int Count = 0;        // bets of the tab's list
    int PerTicket = 1;    // chipcount or chipcountfs
};

// What a ticket job is given. FirstBet and LastBet 0: the job goes by pages.
struct TTicketJobRange {
    int FirstPage = 0, LastPage = 0, FirstBet = 0, LastBet = 0;
    int Total = 0;
    int PauseEvery = 0;
};

// The user's choice on the number-list tab.
enum class TCodeRangeKind { All, Singles, Multiples };

struct TCodeRangeInput {
    QString PauseText;
    TCodeRangeKind Kind = TCodeRangeKind::All;
    QString FromText, ToText;
    int Singles = 0, Multiples = 0;
};

// What a number-list job is given: which lines, from and to which 1-based number.
struct TCodeJobRange {
    bool PrintSingles = false;
    int SingleFirst = 1, SingleLast = 0;
    bool PrintMultiples = false;
    int MultipleFirst = 1, MultipleLast = 0;
};

class TPrintRanges
{
public:
    TPrintRanges() = delete;

    static const char *const EmptyText;  // no bets to print
    static const char *const RangeText;  // a range outside the list or turned round
    static const char *const NumberText; // a text that is not a number
    static const char *const SettingsErrorText; // the box's first line before the reason

    // Tickets of count bets at perTicket a ticket (perTicket below 1 counts as 1).
    static int PageCount(int count, int perTicket);
    // The job's parameters, or False and the reason in error.
    static bool CheckTicketRange(const TTicketRangeInput &input, TTicketJobRange &range, QString &error);
    static bool CheckCodeRange(const TCodeRangeInput &input, TCodeJobRange &range, QString &error);
};

// The ticket extras handed to the layout: append, the number of issues (1 when the text is not a
// number) and the name of the bet file loaded last.
QJsonObject BuildBillExtras(bool append, const QString &mulIssueText, const QString &fileName);

// A layout file as it stood when print was pressed.
class TBillLayoutCopy : public IBillLayout
{
public:
    TBillLayoutCopy() = default;
    explicit TBillLayoutCopy(const TDbUserIniFile &file);
    // Values keyed section + '\n' + key.
    explicit TBillLayoutCopy(const QHash<QString, QString> &values);
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override;

private:
    TDbUserIniCopy m_values;
};

// The inputs of the print type, taken from the window when print is pressed.
struct TPrintTypeSetup {
    QString Province;
    QString Lottery;  // also the game name on the tickets
    int GameKind = 0;
    QString PrinterName;
    bool Thermal = false;
    bool Paper80mm = true;
    // The thermal printer the window detected; null: the print type's default thermal back end.
    std::shared_ptr<IUsbPrinterPort> ThermalPort;
    // The kernel device detection reported, written when ThermalPort finds no printer.
    QString ThermalDevicePath;
    QString MultiplierText;
    QStringList Singles, Multiples;
    int PageTotal = 0;
    QJsonObject Extras;
    QString PrefixText; // the ticket id's prefix
    TPrintBillInfo Bill;
    std::shared_ptr<const TBillLayoutCopy> Layout;
    // The number list's own settings.
    QString CustomText;
    int FontSize = 9;
    QImage ContactPicture;
};

// Makes the print type of a province and lottery; null when no ticket class fits.
using TPrintTypeMaker = std::function<std::unique_ptr<TPrintType>(const QString &province, const QString &lottery)>;

class TPrintTypeStart
{
public:
    TPrintTypeStart() = delete;

    static const char *const UnsupportedText;
    static const char *const MultiplierText;
    static const char *const NoThermalText;
    static const char *const NoThermalFootballText;
    static const char *const OfficeMultiplierText;
    static const char *const CodeSettingsText;

    // The ticket job's print type, its printer open and everything set; raises EXPrinter with the
    // user's text when it cannot be had.
    static std::unique_ptr<TPrintType> CreateTicketPrintType(const TPrintTypeSetup &setup, const TPrintTypeMaker &maker);
    // The number list's print type (TQzPrtCode), likewise.
    static std::unique_ptr<TPrintType> CreateCodePrintType(const TPrintTypeSetup &setup);
};
