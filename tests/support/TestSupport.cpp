#include "TestSupport.h"

#include "AppPath.h"

#include <QStringList>

ScopedMessageBoxes::ScopedMessageBoxes()
{
    TShareFunc::SetMessageBoxHandler(
        [this](TMsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton,
               const QStringList &buttonTexts) {
            m_shown.append({kind, caption, text, buttons, buttonTexts});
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

QString SharedDataDir()
{
#ifdef VQM_SHARED_DATA_DIR
    return QStringLiteral(VQM_SHARED_DATA_DIR);
#else
    return qEnvironmentVariable("VQM_SHARED_DATA_DIR");
#endif
}
