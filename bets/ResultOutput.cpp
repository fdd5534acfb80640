#include "ResultOutput.h"

#include "FileIO.h"
#include "StrConv.h"
#include "TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kDefaultPerFile = 200;

void WriteLines(const QString &fileName, const QStringList &lines)
{
    FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(lines));
}

} // namespace

QString TResultOutput::BetInfoText(const TBetInfo &info)
{
    const QStringList lines = {
        QStringLiteral("[投注结果信息]"),
        QStringLiteral("彩票名称：") + info.LotteryName,
        QStringLiteral("彩票期号：") + info.Issue + QStringLiteral("期"),
        QStringLiteral("投注复式：") + info.ChipCode,
        QStringLiteral("投注时间: ") + info.Time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        QString(),
    };
    return TextCodec::JoinLinesCrLf(lines);
}

void TResultOutput::PrependText(const QString &fileName, const QString &info)
{
    QStringList lines = TextCodec::SplitLines(info);
    if (QFileInfo::exists(fileName))
        lines += TextCodec::SplitLines(FileIO::ReadText(fileName));
    WriteLines(fileName, lines);
}

QString TResultOutput::ExportFileName(const QString &folder, const TBetInfo &info, const QString &ext)
{
    QString stem = info.LotteryName + info.Issue + QStringLiteral("期投注结果");
    for (QChar &c : stem) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'_';
    }
    const QDir dir(folder);
    QString name = dir.filePath(stem + u'.' + ext);
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = dir.filePath(QStringLiteral("%1 (%2).%3").arg(stem, QString::number(n), ext));
    return name;
}

QString TResultOutput::SplitProposedName(const QDateTime &now)
{
    return QStringLiteral("vqm_") + now.toString(QStringLiteral("yyyyMMdhhmmss")) + QStringLiteral(".txt");
}

int TResultOutput::PerFileCount(const QString &answer)
{
    return TryStrToInt(answer).value_or(kDefaultPerFile);
}

QString TResultOutput::SplitFileName(const QString &fileName, int batch)
{
    const QString number = QStringLiteral("_%1").arg(batch, 5, 10, QLatin1Char('0'));
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A name that starts with "." has no extension.
    if (dot > slash + 1)
        return fileName.left(dot) + number + fileName.mid(dot);
    return fileName + number + QStringLiteral(".txt");
}

QStringList TResultOutput::SplitIntoFiles(const QString &fileName, const QStringList &lines, int perFile)
{
    QStringList written;
    QStringList batch;
    const auto save = [&] {
        const QString name = SplitFileName(fileName, int(written.size()) + 1);
        WriteLines(name, batch);
        written << name;
        batch.clear();
    };
    for (const QString &line : lines) {
        batch << line;
        if (batch.size() == perFile)
            save();
    }
    if (!batch.isEmpty())
        save();
    return written;
}
