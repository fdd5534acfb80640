/*
 * Keeps the filter plug-in registrations of one INI section, where each key is a plug-in's display
 * name and each value joins version, developer and library with a separator. It also loads a
 * plug-in library to read its text exports. Reading stops at the first malformed value. Writing
 * rebuilds the whole section with automatic saving paused and restores the in-memory lines if
 * anything throws. The two validators keep a name or field from breaking the INI lines or the
 * field split. Reading a library's exports first checks its path through the filter factory,
 * because loading a library runs its code.
 */
#include "PluginRegistry.h"

#include "AppPath.h"
#include "FilterFactory.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// A field that contains this text would split into extra parts on reading, which is why
// IsPluginValueField refuses it.
const QString kFieldSeparator = QStringLiteral("&_&");

bool IsControl(QChar c)
{
    // This covers the codes below 0x20 and also any other character in the Unicode control
    // category, such as 0x7F and the 0x80–0x9F range.
    return c.unicode() < 0x20 || c.category() == QChar::Other_Control;
}

// A text export of the library (no arguments, UTF-8 result), empty when it has none.
QString CallTextExport(QLibrary &library, const char *name)
{
    using TTextProc = const char *(*)();
    // resolve gives null when the library has no such symbol. The export is taken to have no
    // arguments and to return a NUL-terminated UTF-8 text, which fromUtf8 copies.
    const auto proc = reinterpret_cast<TTextProc>(library.resolve(name));
    if (!proc)
        return QString();
    const char *text = proc();
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QString PluginFilterSection()
{
    return QStringLiteral("过滤插件");
}

QList<TDllFltInfo> ReadPluginRegistrations(const TExtIniFile &ini, const QString &section)
{
    QStringList keys;
    ini.ReadSection(section, keys);
    QList<TDllFltInfo> infos;
    for (const QString &key : keys) {
        const QStringList parts = ini.ReadString(section, key, QString()).split(kFieldSeparator);
        // This uses break, not continue, so every key after a malformed value is dropped. Fields
        // beyond the third are ignored: "1.0&_&dev&_&Com/x.so" gives Version "1.0", Author "dev"
        // and FileName "Com/x.so".
        if (parts.size() < 3)
            break;
        infos.append({key, parts[0], parts[1], parts[2]});
    }
    return infos;
}

void WritePluginRegistrations(TExtIniFile &ini, const QString &section, const QList<TDllFltInfo> &infos)
{
    // One save for the whole section, and on failure the file object goes back to what is on disk.
    const QStringList before = ini.Lines();
    const bool autoSave = ini.AutoSave();
    // With saving paused, EraseSection and each WriteString only change the lines in memory
    // instead of saving the file every time.
    ini.SetAutoSave(false);
    try {
        ini.EraseSection(section);
        for (const TDllFltInfo &info : infos) {
            // An entry with a blank name is left out, so it disappears from the file.
            if (info.Name.trimmed().isEmpty())
                continue;
            ini.WriteString(section, info.Name,
                            info.Version + kFieldSeparator + info.Author + kFieldSeparator + info.FileName);
        }
        // The file is saved only when the caller's object saves automatically; otherwise the new
        // section waits for the caller's own save.
        if (autoSave)
            ini.UpdateFile();
    } catch (...) {
        // The lines captured before the erase are put back before the exception is rethrown, so
        // the object again matches the disk.
        ini.SetLines(before);
        ini.SetAutoSave(autoSave);
        throw;
    }
    ini.SetAutoSave(autoSave);
}

QString PluginRegisteredFileName(const QString &path)
{
    // Both paths are cleaned before comparing, so "a/./b" and "a/b" match. Appending "/" stops
    // "/opt/app" from matching "/opt/app2/x.so". For example, "/opt/app/Com/x.so" with the program
    // in "/opt/app" gives "Com/x.so". A path outside the folder is returned uncleaned.
    const QString program = QDir::cleanPath(AppPath::ProgramDir());
    const QString file = QDir::cleanPath(path);
    if (file.startsWith(program + QLatin1Char('/')))
        return file.mid(program.size() + 1);
    return path;
}

bool IsPluginKeyName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name)
        if (IsControl(c) || c == u'=' || c == u'[' || c == u']')
            return false;
    return true;
}

bool IsPluginValueField(const QString &text)
{
    if (text.contains(kFieldSeparator))
        return false;
    for (const QChar c : text)
        if (IsControl(c))
            return false;
    return true;
}

TDllFltInfo ReadPluginLibraryInfo(const QString &fileName, const QString &nameExport)
{
    TDllFltInfo info;
    const QString failed = QStringLiteral("过滤插件没有成功装入!\r\n") + fileName;
    // Reading the names runs the library's code, so only what the filter rows would load is loaded.
    QString resolved;
    QString refusal;
    // The path is checked in the form it would be registered under, so the factory judges the same
    // text that the filter rows would later load; a refusal's reason is added to the message.
    if (TFilterFactoryBase::PluginFilePath(PluginRegisteredFileName(fileName), resolved, &refusal) !=
        TFilterFactoryBase::TPluginPath::Accepted) {
        TShareFunc::ShowInfo(failed + QStringLiteral("\r\n") + refusal);
        return info;
    }
    // A missing file or a directory is refused before any load is tried.
    if (!QFileInfo(resolved).isFile()) {
        TShareFunc::ShowInfo(failed);
        return info;
    }
    // The canonical path resolves links, so the loaded file is the one that passed the checks.
    QLibrary library(QFileInfo(resolved).canonicalFilePath());
    // With this hint, unresolved symbols make load fail here rather than at a later call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        TShareFunc::ShowInfo(failed);
        return info;
    }
    try {
        const QByteArray name = nameExport.isEmpty() ? QByteArrayLiteral("GetFilterName") : nameExport.toLatin1();
        info.Name = CallTextExport(library, name.constData());
        info.Version = CallTextExport(library, "GetVersion");
        info.Author = CallTextExport(library, "GetAuthor");
        info.FileName = fileName;
    } catch (...) {
        // A C++ exception from any export wipes the partial result, so the caller gets all fields
        // empty, the file name included.
        info = TDllFltInfo{};
        TShareFunc::ShowInfo(QStringLiteral("定位应用入口函数失败!\r\n") + fileName);
    }
    // The texts were already copied into QStrings, so the library can be released even on the
    // exception path.
    library.unload();
    return info;
}
