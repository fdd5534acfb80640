/*
 * Builds a draw database for each test, made without history and filled with the fixture draws,
 * and drops it after.
 */
#include "DrawDbFixture.h"

#include "FixtureDraws.h"

#include <QFile>

void DrawDbFixture::SetUp()
{
    CreateDatabaseWithoutHistory();
    m_db = std::make_unique<TdmLottery>();
    const QString error = LoadFixtureDraws(*m_db);
    // A load error ends the test here and prints the loader's message.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

void DrawDbFixture::TearDown()
{
    m_db.reset();
}

QStringList Lines(const QString &list)
{
    return list.split(QStringLiteral("\r\n"));
}
