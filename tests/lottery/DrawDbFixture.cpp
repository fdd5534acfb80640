#include "DrawDbFixture.h"

#include "FixtureDraws.h"

#include "unt_LotteryVar.h"

#include <QFile>

void DrawDbFixture::SetUp()
{
    m_db = std::make_unique<TdmLottery>();
    const QString error = LoadFixtureDraws(*m_db);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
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
