#pragma once
// The windows behind the plug-ins' callback interface: the tolerance assistant, the sample dialog,
// the filter assistant, the draw-records window, the history-condition generator and the help.

// Installs them into the callback interface (TWrapper::SetWindows); the program does so at start-up.
void InstallPluginWindows();
