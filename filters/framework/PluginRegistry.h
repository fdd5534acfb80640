#pragma once
// The registrations of filter plug-ins in "vqm.ini": section "过滤插件", one key per plug-in (its
// display name) with the value version "&_&" developer "&_&" library. The main window's plug-in
// rows, the filter set and the plug-in manager all read and write them here.

#include <QList>
#include <QString>

class TExtIniFile;

// One plug-in's description, as its exports give it and as it is registered.
struct TDllFltInfo
{
    QString Name;     // display name (the INI key)
    QString Version;
    QString Author;   // developer
    QString FileName; // the library: full path as chosen, or the registered file name
};

// The section of filter plug-in registrations.
QString PluginFilterSection();

// The registrations of Section in file order, FileName as registered. A value with fewer than
// three "&_&" fields ends the list.
QList<TDllFltInfo> ReadPluginRegistrations(const TExtIniFile &ini, const QString &section);
// Replaces Section by one key per entry whose name is not blank, in order, and saves the file once
// (when the file saves its changes). A failed save raises FileIO::EFileError and leaves the file
// object as it was.
void WritePluginRegistrations(TExtIniFile &ini, const QString &section, const QList<TDllFltInfo> &infos);

// The file name a chosen library is registered under: relative to the program folder when it lies
// below it (whole path components, "Com/x.so"), otherwise the path as it is.
QString PluginRegisteredFileName(const QString &path);
// Whether a display name can be an INI key: not blank, and without control characters, "=", "["
// or "]", which would change the file's lines or sections.
bool IsPluginKeyName(const QString &name);
// Whether a version or developer text can be a field of the value: without control characters
// and without the field separator "&_&".
bool IsPluginValueField(const QString &text);

// Loads the library FileName (only a regular file of the plug-in folder; anything else is refused
// unloaded) and reads its NameExport ("GetFilterName" when empty), GetVersion and GetAuthor, each
// when the library has it; releases the library. When it is refused or does not load, the
// information "过滤插件没有成功装入!" + FileName (+ the reason of a refusal) and an empty result.
TDllFltInfo ReadPluginLibraryInfo(const QString &fileName, const QString &nameExport);
