#include "TestSupport.h"

#include "AppPath.h"
#include "FileIO.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>

ScopedMessageBoxes::ScopedMessageBoxes()
{
    TShareFunc::SetMessageBoxHandler(
        [this](TMsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton,
               const QStringList &buttonTexts, QWidget *owner) {
            m_shown.append({kind, caption, text, buttons, buttonTexts, owner});
            if (buttons == MB_OK)
                return static_cast<int>(IDOK);
            if (!m_answers.empty()) {
                const int id = m_answers.front();
                m_answers.pop_front();
                return id;
            }
            return defaultButton;
        });
}

ScopedMessageBoxes::~ScopedMessageBoxes()
{
    TShareFunc::SetMessageBoxHandler({});
}

QString ScopedMessageBoxes::Texts() const
{
    QStringList texts;
    for (const Shown &shown : m_shown)
        texts << shown.text;
    return texts.join(u'|');
}

ScopedProgramDir::ScopedProgramDir()
{
    AppPath::SetProgramDir(m_dir.path());
}

ScopedProgramDir::~ScopedProgramDir()
{
    AppPath::SetProgramDir(QString());
}

ScopedCommonDataDir::ScopedCommonDataDir()
{
    AppPath::SetCommonDataDir(m_dir.path());
}

ScopedCommonDataDir::~ScopedCommonDataDir()
{
    AppPath::SetCommonDataDir(QString());
}

ScopedEnv::ScopedEnv(const char *name, const QString &value)
    : m_name(name)
    , m_saved(qgetenv(name))
    , m_wasSet(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (m_wasSet)
        qputenv(m_name, m_saved);
    else
        qunsetenv(m_name);
}

ScopedUserFolders::ScopedUserFolders()
    : m_tmpEnv("TMPDIR", m_tmp.path())
    , m_configEnv("XDG_CONFIG_HOME", m_config.path())
{
}

QString TestDataDir()
{
    return QStringLiteral(VQM_TEST_DATA_DIR);
}

TChildEnd RunWithFileSizeLimit(qint64 limit, const std::function<void()> &body, bool ignoreSignal,
                               QString *message)
{
    int said[2];
    if (::pipe(said) != 0)
        return TChildEnd::Died;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(said[0]);
        ::close(said[1]);
        return TChildEnd::Died;
    }
    if (pid == 0) {
        ::close(said[0]);
        ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        int code = 3;
        if (::setrlimit(RLIMIT_FSIZE, &rl) == 0) {
            try {
                body();
                code = 0;
            } catch (const FileIO::EFileError &e) {
                code = 1;
                const QByteArray text = e.Message().toUtf8();
                if (::write(said[1], text.constData(), size_t(text.size())) < 0)
                    code = 3;
            } catch (...) {
                code = 2;
            }
        }
        ::_exit(code); // no exit handlers: they belong to the parent
    }
    ::close(said[1]);
    const QByteArray text = ReadToEnd(said[0]);
    if (message)
        *message = QString::fromUtf8(text);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return TChildEnd::Died;
    switch (WEXITSTATUS(status)) {
    case 0: return TChildEnd::Returned;
    case 1: return TChildEnd::RaisedFileError;
    case 2: return TChildEnd::RaisedOther;
    default: return TChildEnd::Died;
    }
}

QByteArray ReadToEnd(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}
