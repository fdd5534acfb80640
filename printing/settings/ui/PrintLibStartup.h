#pragma once
// The printing library's start-up in its own copy of the support library: the library's variants
// of the shared routines, the temporary-name counter, the shared settings store "qz.cfg" and the
// desktop hooks that show its message boxes. The host's crash handler covers the process, and the
// user's date and time formats are left alone.

// Runs once; later calls do nothing.
void InitPrintLibrary();
// Frees the shared stores the start-up and the print window opened.
void FreePrintLibrary();
