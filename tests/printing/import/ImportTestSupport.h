#pragma once
// Reading bet files the way the print window does, for the import tests.

#include "FileIO.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_ResultFormat.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Reads File through the entry point of the game kind.
inline bool ReadByKind(int kind, const QString &file, int filterIndex, int singleLength, QStringList &singles,
                       QStringList &multiples)
{
    switch (kind) {
    case 1:
        return TResultFormat::ReadFootballFile(file, multiples, singleLength, filterIndex, singles);
    case 2:
        return TResultFormat::ReadGoalsFile(file, multiples, filterIndex, singles);
    case 4:
    case 6:
        return TResultFormat::ReadDigitsFile(file, multiples, singleLength, filterIndex, singles);
    case 7:
        return TResultFormat::ReadJczqFile(file, multiples, singleLength, filterIndex, singles);
    case 1001:
        return TResultFormat::ReadDanchangFile(file, multiples, singleLength, filterIndex, singles);
    case 1002:
        return TResultFormat::ReadKzcFile(file, multiples, singles, singleLength, filterIndex);
    default:
        return TResultFormat::ReadLottoFile(file, multiples, singleLength, filterIndex, singles);
    }
}

// A bet file of another program: Text in GBK, as those programs write it, or kept as UTF-8.
class ScopedBetFile
{
public:
    explicit ScopedBetFile(const char *text, bool utf8 = false)
    {
        const QByteArray raw(text);
        FileIO::WriteBytesAtomic(Name(), utf8 ? raw : TextCodec::EncodeGbk(QString::fromUtf8(raw)));
    }
    QString Name() const { return m_dir.filePath(QStringLiteral("bets.txt")); }

private:
    QTemporaryDir m_dir;
};

// One file of another program read through its entry point: what it holds, how it is read, and
// the single and compound bets expected.
struct TFormatCase {
    const char *what;
    int kind; // the game kind: 100 and 3 lotto, 4 and 6 digits, 1 football, 2 goals
    int filterIndex;
    int singleLength;
    const char *text;
    QStringList singles;
    QStringList multiples;
    bool utf8 = false;
};

inline void CheckFormatCase(const TFormatCase &c)
{
    SCOPED_TRACE(testing::Message() << c.what << " (kind " << c.kind << ", index " << c.filterIndex << ")");
    ScopedBetFile file(c.text, c.utf8);
    QStringList singles{"old"};
    QStringList multiples{"old"};
    ASSERT_TRUE(ReadByKind(c.kind, file.Name(), c.filterIndex, c.singleLength, singles, multiples));
    EXPECT_EQ(singles, c.singles);
    EXPECT_EQ(multiples, c.multiples);
}
