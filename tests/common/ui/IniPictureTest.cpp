#include "DbIni.h"
#include "IniUtils.h"
#include "PictureBytes.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

class IniPictureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void jpegRoundTrip();
    void onlyJpegIsStored_data();
    void onlyJpegIsStored();
    void unreadableValueLeavesThePicture_data();
    void unreadableValueLeavesThePicture();

private:
    static QByteArray Encoded(const char *format) { return PictureBytes(format); }

    std::unique_ptr<ScopedProgramDir> m_program;
    std::unique_ptr<ScopedCommonDataDir> m_data;
    std::unique_ptr<TDbIni> m_store;
    std::unique_ptr<TDBIniFile> m_ini;
};

void IniPictureTest::init()
{
    m_program = std::make_unique<ScopedProgramDir>();
    m_data = std::make_unique<ScopedCommonDataDir>();
    m_store = TDbIni::Create(m_program->File(QStringLiteral("qz.cfg")));
    m_ini = m_store->GetIniFile(QStringLiteral("sys"));
}

void IniPictureTest::cleanup()
{
    m_ini.reset();
    m_store.reset();
    m_data.reset();
    m_program.reset();
}

void IniPictureTest::jpegRoundTrip()
{
    const QByteArray jpeg = Encoded("JPEG");
    QVERIFY(WriteIniPicture(*m_ini, QStringLiteral("image"), QStringLiteral("splash.jpg"), jpeg));
    const QString stored = m_ini->ReadString(QStringLiteral("image"), QStringLiteral("splash.jpg"), QString());
    QVERIFY(stored.contains(QStringLiteral("\r\n")));
    QCOMPARE(stored.section(QStringLiteral("\r\n"), 0, 0).size(), 76);
    QImage picture;
    QVERIFY(ReadIniPicture(*m_ini, QStringLiteral("image"), QStringLiteral("splash.jpg"), picture));
    QCOMPARE(picture.size(), QSize(40, 30));
    QImage again;
    QVERIFY(TryReadIniPicture(*m_ini, QStringLiteral("image"), QStringLiteral("splash.jpg"), again));
    QCOMPARE(again.size(), QSize(40, 30));
}

void IniPictureTest::onlyJpegIsStored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("png") << Encoded("PNG");
    QTest::newRow("garbage") << QByteArray("\xFF\xD8\xFF not really a jpeg");
    QTest::newRow("empty") << QByteArray();
}

void IniPictureTest::onlyJpegIsStored()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!WriteIniPicture(*m_ini, QStringLiteral("ad"), QStringLiteral("ad1.jpg"), bytes));
    QCOMPARE(m_ini->ReadString(QStringLiteral("ad"), QStringLiteral("ad1.jpg"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void IniPictureTest::unreadableValueLeavesThePicture_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("missing") << QString();
    QTest::newRow("plain text") << QStringLiteral("这不是图片");
    QTest::newRow("base64 of png") << QString::fromLatin1(Encoded("PNG").toBase64());
    QTest::newRow("base64 of text") << QStringLiteral("aGVsbG8gd29ybGQ=");
    QTest::newRow("cut jpeg") << QString::fromLatin1(Encoded("JPEG").left(40).toBase64());
}

void IniPictureTest::unreadableValueLeavesThePicture()
{
    QFETCH(QString, value);
    if (!value.isEmpty())
        QVERIFY(m_ini->WriteString(QStringLiteral("image"), QStringLiteral("kxv.jpg"), value));
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QImage before = picture;
    QVERIFY(!ReadIniPicture(*m_ini, QStringLiteral("image"), QStringLiteral("kxv.jpg"), picture));
    QVERIFY(!TryReadIniPicture(*m_ini, QStringLiteral("image"), QStringLiteral("kxv.jpg"), picture));
    QCOMPARE(picture, before);
}

QTEST_MAIN(IniPictureTest)
#include "IniPictureTest.moc"
