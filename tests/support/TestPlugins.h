#pragma once
// For tests of plug-in filters: the sample plug-ins of tests/plugins (built into
// VQM_TEST_PLUGIN_DIR, which the test target defines) copied into a program folder's "Com".

#include <QDir>
#include <QFile>
#include <QString>

#include <dlfcn.h>

// Copies the sample plug-in Name ("full", "noexec", "debugonly", "named", "slow") into ProgramDir/Com as FileName
// (its own file name when empty); the full path, or "" when it cannot be copied.
inline QString InstallTestPlugin(const QString &programDir, const QString &name, const QString &fileName = QString())
{
    const QString source = QStringLiteral(VQM_TEST_PLUGIN_DIR "/lib") + name + QStringLiteral(".so");
    const QString folder = programDir + QStringLiteral("/Com");
    const QString target = folder + QLatin1Char('/') + (fileName.isEmpty() ? QStringLiteral("lib") + name + QStringLiteral(".so") : fileName);
    if (!QDir().mkpath(folder))
        return QString();
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

// Whether the process holds the library at Path (asked without loading it).
inline bool IsPluginLoaded(const QString &path)
{
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}
