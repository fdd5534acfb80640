#pragma once
// The rest of the filter services the plug-ins' callback interface needs besides the assistants
// (installed with the statistics windows and the tolerance assistant): the draw-records window,
// the history-condition generator and the main window's session, draw database and default issue
// count.

// Installs them into the program's one table of filter services (FltWindowServices) and hands that
// table to the callback interface (TWrapper::SetServices); the program does so at start-up.
void InstallPluginWindows();
