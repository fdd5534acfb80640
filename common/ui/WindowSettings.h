#pragma once
// Keeps a window's geometry and its named controls in the window's own INI section (the
// section is the window's object name, the keys are the controls' object names).

#include <QStringList>

class QWidget;
class TExtIniFile;

namespace WindowSettings {

// Controls: the object names to keep; an empty list keeps every named edit, check box, radio
// button, combo box and spin box of the window.
void SaveControls(const QWidget *window, TExtIniFile &ini, const QStringList &controls = {});
void RestoreControls(QWidget *window, const TExtIniFile &ini, const QStringList &controls = {});

// "Left", "Top", "Width", "Height" of the window.
void SaveGeometry(const QWidget *window, TExtIniFile &ini);
void RestoreGeometry(QWidget *window, const TExtIniFile &ini);

} // namespace WindowSettings
