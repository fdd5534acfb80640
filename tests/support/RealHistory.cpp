#include "RealHistory.h"

#include "TestSupport.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

QList<THistoryDraw> ReadRealHistory()
{
    QList<THistoryDraw> draws;
    QFile file(TestDataDir() + QStringLiteral("/qlc_history.csv"));
    // Every caller needs the whole history: a missing file is a broken checkout, never a reason to skip.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the draw history %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    file.readLine(); // column names
    // A line that does not read stops the program too: the tests count on every draw of the file.
    for (int lineNo = 2; !file.atEnd(); ++lineNo) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(u',');
        if (f.size() < 11)
            qFatal("line %d of the draw history %s does not read: %s", lineNo, qPrintable(file.fileName()), qPrintable(line));
        QStringList base;
        for (int i = 3; i <= 9; ++i)
            base << QStringLiteral("%1").arg(f.at(i).toInt(), 2, 10, QLatin1Char('0'));
        draws.append({QStringLiteral("20") + f.at(0), f.at(1), base.join(u' '),
                      QStringLiteral("%1").arg(f.at(10).toInt(), 2, 10, QLatin1Char('0'))});
    }
    if (draws.isEmpty())
        qFatal("the draw history %s holds no draw", qPrintable(file.fileName()));
    return draws;
}

std::vector<int> DrawNumbers(const QString &text)
{
    std::vector<int> numbers;
    for (const QString &n : text.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(n.toInt());
    return numbers;
}

bool DrawHas(const std::vector<int> &draw, int n)
{
    return std::find(draw.begin(), draw.end(), n) != draw.end();
}

int MissWalkingBack(const std::vector<std::vector<int>> &draws, int k, int n)
{
    for (int j = k; j >= 0; --j)
        if (DrawHas(draws[j], n))
            return k - j;
    return k + 1;
}
