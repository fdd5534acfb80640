#pragma once
// The state the windows share for the whole run of the program (or of the printing library), in
// one place. Only windows (files under a ui/ folder), main.cpp and the printing library's entry
// point read these; code below the windows is handed what it needs, as arguments or as the session.
// Each is read and written on the window thread.

#include <QString>

// --- The program's session, draw history and filters (set up by the main window) ---

// --- Settings and stores shared by the program and the printing library ---

// --- The printing library ---

// The kernel device of the thermal printer a print window last detected ("/dev/usb/lpN"), given to
// its print jobs and first page for when the USB port finds no printer; cleared when the library
// is freed (printing/entry/ui/LotBillPrinterForm.cpp).
extern QString PrinterDevicePath;
