#pragma once
// A benchmark's program folder, and the account's folders inside it, while the object lives: each
// benchmark's draw database and settings are its own. The account's folders used before it come
// back afterwards.

#include "AppPath.h"

#include <QString>

class TBenchFolders
{
public:
    explicit TBenchFolders(const QString &program)
        : m_config(AppPath::ConfigHomeDir())
        , m_data(AppPath::CommonDataDir())
    {
        AppPath::SetProgramDir(program);
        AppPath::SetConfigHomeDir(program + QStringLiteral("/account/config"));
        AppPath::SetCommonDataDir(program + QStringLiteral("/account/data"));
    }
    ~TBenchFolders()
    {
        AppPath::SetProgramDir(QString());
        AppPath::SetConfigHomeDir(m_config);
        AppPath::SetCommonDataDir(m_data);
    }
    TBenchFolders(const TBenchFolders &) = delete;
    TBenchFolders &operator=(const TBenchFolders &) = delete;

private:
    QString m_config;
    QString m_data;
};
