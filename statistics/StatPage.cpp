#include "StatPage.h"

#include "AppPath.h"
#include "FileIO.h"

#include <QFileInfo>
#include "unt_ShareFunc.h"

QString SoftFile(const QString &name)
{
    return TShareFunc::AppPathFile(QStringLiteral("Soft/") + name);
}

QString StatTemplateFile()
{
    return SoftFile(QStringLiteral("StatMod.htm"));
}

QString StatWorkFile()
{
    // The page is written from a template of the program folder into the account's own folder; the
    // shipped templates link nothing beside them, so the page shows the same from there.
    const QString file = AppPath::AccountDataFile(QStringLiteral("Soft/~temp.htm"));
    // A folder that cannot be made is named by the write that follows.
    QString reason;
    FileIO::MakeFolders(QFileInfo(file).absolutePath(), reason, 0700);
    return file;
}

bool StatNeedsMissRows(int id)
{
    return id == 6 || id == 10 || id == 11;
}

void BuildStatRows(int id, const TStatDraws &in, THtmlRows &rows)
{
    switch (id) {
    case 1: return BuildCountTable(in, rows);
    case 2: return BuildSeqTable(in, rows);
    case 3: return BuildSumTable(in, rows);
    case 4: return BuildOtherTable(in, rows);
    case 5: return BuildDrawMap(in, true, rows);
    case 6: return BuildWinMap(in, true, rows);
    case 10: return BuildMissTable(in, rows);
    case 11: return BuildMissSumTable(in, rows);
    case 12: return BuildPairMatrix(in, in.Rule.CodeCount > in.Rule.KjBaseCodeCount, rows);
    case 13: return BuildCoOccurTable(in, false, rows);
    case 31: return BuildFollowTable(in, rows);
    default: break;
    }
    if (id >= 20 && id <= 29)
        BuildModTable(in, id - 20, false, rows);
}

TStatTemplate SplitStatTemplate(const QString &templateText, const QString &caption)
{
    static const QString kCaption = QStringLiteral("#caption#");
    static const QString kContent = QStringLiteral("#content#");
    const qsizetype captionAt = templateText.indexOf(kCaption);
    const qsizetype contentAt = templateText.indexOf(kContent);
    // The caption put into its place within one part of the template.
    const auto withCaption = [&](qsizetype from, qsizetype to) {
        QStringView part = QStringView(templateText).mid(from, to - from);
        if (captionAt < from || captionAt >= to)
            return part.toString();
        const qsizetype at = captionAt - from;
        return part.left(at).toString() + caption.toHtmlEscaped() + part.mid(at + kCaption.size()).toString();
    };
    TStatTemplate t;
    t.HasContent = contentAt >= 0;
    if (!t.HasContent) {
        t.Head = withCaption(0, templateText.size());
        return t;
    }
    t.Head = withCaption(0, contentAt);
    t.Tail = withCaption(contentAt + kContent.size(), templateText.size());
    return t;
}

QString FillStatTemplate(const QString &templateText, const QString &caption, const QString &rows)
{
    const TStatTemplate t = SplitStatTemplate(templateText, caption);
    return t.HasContent ? t.Head + rows + t.Tail : t.Head;
}

QString BuildStatPage(const QString &templateText, const QString &caption, int id, const TStatDraws &in)
{
    const TStatTemplate t = SplitStatTemplate(templateText, caption);
    THtmlRows page;
    page << t.Head;
    if (t.HasContent)
        BuildStatRows(id, in, page);
    page << t.Tail;
    return page.Take();
}
