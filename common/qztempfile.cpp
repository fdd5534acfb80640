#include "qztempfile.h"

#include "FileIO.h"
#include "qzid.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TQzTempFileList TempFiles;

TQzTempFileList::~TQzTempFileList()
{
    DeleteAll();
}

void TQzTempFileList::Add(const QString &fileName)
{
    QMutexLocker lock(&m_lock);
    m_files.append(fileName);
    m_encoded.append(QFile::encodeName(fileName));
}

QStringList TQzTempFileList::Files() const
{
    QMutexLocker lock(&m_lock);
    return m_files;
}

void TQzTempFileList::DeleteAll()
{
    QList<QByteArray> names;
    {
        QMutexLocker lock(&m_lock);
        names.swap(m_encoded);
        m_files.clear();
    }
    for (const QByteArray &name : names)
        ::unlink(name.constData());
}

namespace {

QMutex g_dirLock;
QString g_fallbackDir; // this run's own folder, when the per-user one cannot be trusted

// A folder we may keep private files in: a real folder (no link), ours, closed to others.
bool IsPrivateDir(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

QString MakeRunDir(const QString &base)
{
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/qz-%1-XXXXXX").arg(::getuid()));
    if (!::mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern);
}

// Dir + "/~" + id + "_" + the file part of Name, created with O_EXCL.
QString CreateUnique(const QString &dir, const QString &name)
{
    QString base = QDir::fromNativeSeparators(QString(name).replace(u'\\', u'/'));
    base = base.mid(base.lastIndexOf(u'/') + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("tmp");
    QString prefix = dir;
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString fileName = prefix + u'~' + NewObjectId() + u'_' + base;
        const int fd = ::open(QFile::encodeName(fileName).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            TempFiles.Add(fileName);
            return fileName;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileIO::EFileError(QStringLiteral("无法创建临时文件：%1").arg(prefix + base));
}

} // namespace

QString WindowsTempDir()
{
    const QString base = QDir::tempPath();
    QMutexLocker lock(&g_dirLock);
    if (g_fallbackDir.isEmpty() || !g_fallbackDir.startsWith(base + u'/')) {
        const QString dir = base + QStringLiteral("/qz-%1").arg(::getuid());
        const QByteArray path = QFile::encodeName(dir);
        if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
            if (IsPrivateDir(path))
                return dir + u'/';
        }
        g_fallbackDir = MakeRunDir(base);
        if (g_fallbackDir.isEmpty())
            throw FileIO::EFileError(QStringLiteral("无法创建临时文件夹：%1").arg(dir));
    }
    return g_fallbackDir + u'/';
}

QString NewTempFileName(const QString &name)
{
    return CreateUnique(WindowsTempDir(), name);
}

QString NewTempFileNameIn(const QString &dir, const QString &name)
{
    return CreateUnique(dir, name);
}
