// Linked into every printing test program: the office printers are the list a test gives (none
// unless it gives one), never the queues of the machine the tests happen to run on.
#include "PrinterList.h"

namespace {
const PrinterList::TScopedList noMachinePrinters({}, {});
}
