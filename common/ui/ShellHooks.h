#pragma once
// Connects the logic's message boxes and URL opening to the desktop: QMessageBox with the
// Windows-style buttons and answers, QDesktopServices for web pages, and Qt's own texts (standard
// buttons, file dialogs) in Chinese. Installed once at start-up.

void InstallDesktopShellHooks();
