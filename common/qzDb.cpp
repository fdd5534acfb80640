#include "qzDb.h"

#include "AppPath.h"
#include "DbIni.h"
#include "qzZlib.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QFileInfo>

TQzDB::TQzDB()
{
    const QString name = MainFileName();
    try {
        m_mainDb = TDbIni::Create(name, EarlierMainFileName());
    } catch (const EDbIniError &e) {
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
        QFile probe(name);
        if (!probe.open(QIODevice::ReadOnly)) {
            m_matrixFailed = true;
            const QString reason = QFileInfo(name).isReadable() ? probe.errorString()
                                                                 : QStringLiteral("没有读取该文件的权限");
            TShareFunc::ShowWarning(QStringLiteral("缩水库文件“%1”无法打开：%2。请检查该文件的权限或重新安装本软件。")
                                        .arg(name, reason));
            return {};
        }
        probe.close();
        try {
            m_matrixDb = std::make_unique<TDbIni>(name, QByteArray(), TDbIni::Access::ReadOnly);
        } catch (const EDbIniError &) {
            m_matrixFailed = true;
            TShareFunc::ShowWarning(QStringLiteral("缩水库文件“%1”已损坏，请重新安装本软件。").arg(name));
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
