/*
 * Answers printer queries from the system's queues unless a TScopedList has put its own list into
 * the one process-wide slot.
 */
#include "PrinterList.h"

#include <QPrinterInfo>

#include <optional>
#include <utility>

namespace PrinterList {
namespace {

struct TGiven {
    QStringList names;
    QString defaultName;
};

std::optional<TGiven> &Given()
{
    static std::optional<TGiven> given;
    return given;
}

} // namespace

QStringList Names()
{
    return Given() ? Given()->names : QPrinterInfo::availablePrinterNames();
}

QString DefaultName()
{
    return Given() ? Given()->defaultName : QPrinterInfo::defaultPrinterName();
}

TScopedList::TScopedList(QStringList names, QString defaultName)
{
    Given() = TGiven{std::move(names), std::move(defaultName)};
}

TScopedList::~TScopedList()
{
    // Clears the slot outright, so nested guards do not restore an outer list.
    Given().reset();
}

} // namespace PrinterList
