#include "qzDb.h"

#include "AppPath.h"
#include "DbIni.h"
#include "qzZlib.h"
#include "unt_ShareFunc.h"

#include <QFile>

TQzDB::TQzDB(bool atStart)
{
    const QString name = MainFileName();
    try {
        m_mainDb = TDbIni::Create(name, EarlierMainFileName());
    } catch (const EDbIniError &e) {
        if (atStart && dynamic_cast<const EDbIniUnwritable *>(&e))
            throw;
        TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”无法打开：%2\r\n本次运行中修改的设置将不会保存。")
                                    .arg(name, e.Message()));
        m_mainDb = std::make_unique<TDbIni>(QStringLiteral(":memory:"), QByteArray());
    }
}

TQzDB::~TQzDB()
{
    m_matrixIni.reset();
    m_sysIniFile.reset();
    m_mainDb.reset();
    m_matrixDb.reset();
}

TDBIniFile *TQzDB::SysIni()
{
    if (!m_sysIniFile)
        m_sysIniFile = m_mainDb->GetIniFile(QStringLiteral("sys"));
    return m_sysIniFile.get();
}

QString TQzDB::ReadMatrix(const QString &section, const QString &ident)
{
    if (!m_matrixIni) {
        const QString name = MatrixFileName();
        // Shipped with the program and only ever read: never created, converted, renamed or
        // rewritten here, so a missing file stays missing and a failing one stays as it is.
        if (m_matrixFailed || !QFile::exists(name))
            return {};
        m_matrixDb = TDbIni::OpenShipped(name, QStringLiteral("缩水库文件"));
        if (!m_matrixDb) {
            m_matrixFailed = true;
            return {};
        }
        m_matrixIni = m_matrixDb->GetIniFile(MatrixIniName());
    }
    QString design;
    if (!ReadZippedIniString(*m_matrixIni, section, ident, design, QString()))
        return {};
    return design;
}

QString TQzDB::MainFileName()
{
    return AppPath::MakerDataDir() + QStringLiteral("/qz.cfg");
}

QString TQzDB::EarlierMainFileName()
{
    return TShareFunc::AppPathFile(QStringLiteral("qz.cfg"));
}

QString TQzDB::MatrixFileName()
{
    return TShareFunc::AppPathFile(QStringLiteral("qz.m.cfg"));
}

QString TQzDB::MatrixIniName()
{
    return QStringLiteral("matrix");
}
