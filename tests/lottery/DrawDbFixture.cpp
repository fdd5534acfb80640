#include "DrawDbFixture.h"

#include "unt_LotteryVar.h"

#include <QFile>

void DrawDbFixture::SetUp()
{
    m_db = std::make_unique<TdmLottery>();
    QFile fixture(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/lottery/draws.sql"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    ASSERT_TRUE(m_db->conShare.ExecScript(QString::fromUtf8(fixture.readAll()))) << m_db->conShare.LastError().toStdString();
    dmLottery = m_db.get();
    ResetLotteryVars();
}

void DrawDbFixture::TearDown()
{
    dmLottery = nullptr;
    ResetLotteryVars();
    m_db.reset();
}

QStringList Lines(const QString &list)
{
    return list.split(QStringLiteral("\r\n"));
}
