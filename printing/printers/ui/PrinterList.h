#pragma once
// The office printers the printing system offers. Windows and the office back end ask here instead of
// QPrinterInfo, so that a test can give the list it needs whatever queues the machine has.

#include <QString>
#include <QStringList>

#include <functional>

namespace PrinterList {

// The names of the printers the printing system offers, and its default one.
QStringList Names();
QString DefaultName();

// Replaces the printing system's list (names, default) until the returned guard is dropped.
class TScopedList
{
public:
    TScopedList(QStringList names, QString defaultName);
    ~TScopedList();
    TScopedList(const TScopedList &) = delete;
    TScopedList &operator=(const TScopedList &) = delete;
};

} // namespace PrinterList
