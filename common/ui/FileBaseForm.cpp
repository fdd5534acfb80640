#include "FileBaseForm.h"

#include "unt_ShareFunc.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHash>

namespace {
TfrmFileBase::TFileChooser g_chooser;
TfrmFileBase::TFolderChooser g_folderChooser;
// The folder of the last file chosen, per kind of file (the dialog's filter), for this run.
QHash<QString, QString> g_lastFolders;

// The entries of a "caption|pattern|…" filter as (caption, pattern) pairs.
QList<QPair<QString, QString>> FilterEntries(const QString &filter)
{
    const QStringList items = filter.split(u'|');
    QList<QPair<QString, QString>> entries;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2)
        entries.append({items.at(i), items.at(i + 1)});
    return entries;
}

// The extension of a pattern that names one kind of file ("*.vqm" → "vqm"); empty for "*.*",
// "*.txt;*.vqm" and the like.
QString PatternExt(const QString &pattern)
{
    if (!pattern.startsWith(QStringLiteral("*.")))
        return QString();
    const QString ext = pattern.mid(2);
    return ext.isEmpty() || ext.contains(u'*') || ext.contains(u'?') || ext.contains(u';') ? QString() : ext;
}

// The kind of file a filter stands for. An open dialog's first entry that lists the kinds of the
// entries after it ("*.txt;*.vqm") adds no kind of its own: the same files open and save where
// they were last chosen.
QString KindOf(const QString &filter)
{
    const QList<QPair<QString, QString>> entries = FilterEntries(filter);
    if (entries.size() < 2 || !entries.first().second.contains(u';'))
        return filter;
    QStringList later;
    for (qsizetype i = 1; i < entries.size(); ++i)
        later << entries.at(i).second.split(u';');
    for (const QString &pattern : entries.first().second.split(u';'))
        if (!later.contains(pattern))
            return filter;
    return filter.section(u'|', 2);
}

// Where a dialog for this kind of file opens: the folder last used for it while it still exists,
// else Dir.
QString StartFolder(const QString &filter, const QString &dir)
{
    const QString last = g_lastFolders.value(KindOf(filter));
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : dir;
}

void RememberFolder(const QString &filter, const QString &chosen)
{
    if (!chosen.isEmpty())
        g_lastFolders.insert(KindOf(filter), QFileInfo(chosen).absolutePath());
}
}

void TfrmFileBase::ForgetFolders()
{
    g_lastFolders.clear();
}

TfrmFileBase::TfrmFileBase(QWidget *parent)
    : TfrmBase(parent)
{
}

void TfrmFileBase::SetFileChooser(TFileChooser chooser)
{
    g_chooser = std::move(chooser);
}

void TfrmFileBase::SetFolderChooser(TFolderChooser chooser)
{
    g_folderChooser = std::move(chooser);
}

QString TfrmFileBase::SelectFolder(const QString &title, const QString &startDir)
{
    if (g_folderChooser)
        return g_folderChooser(title, startDir);
    return QFileDialog::getExistingDirectory(this, title, startDir);
}

QString TfrmFileBase::QtFilter(const QString &filter, QStringList *parts)
{
    QStringList out;
    for (const auto &[caption, pattern] : FilterEntries(filter))
        out << QStringLiteral("%1 (%2)").arg(caption, QString(pattern).replace(u';', u' '));
    if (parts)
        *parts = out;
    return out.join(QStringLiteral(";;"));
}

QString TfrmFileBase::ApplyDefaultExt(const QString &fileName, const QString &defaultExt)
{
    if (!fileName.contains(u'.') && !defaultExt.isEmpty())
        return fileName + u'.' + defaultExt;
    return fileName;
}

QString TfrmFileBase::RunDialog(bool save, const QString &filter, const QString &dir, const QString &fileName,
                                int &filterIndex, bool multi)
{
    if (g_chooser)
        return g_chooser(save, filter, dir, fileName, filterIndex);
    QStringList parts;
    const QString qtFilter = QtFilter(filter, &parts);
    QString selected = (filterIndex >= 1 && filterIndex <= parts.size()) ? parts.at(filterIndex - 1) : QString();
    QString start = dir;
    if (!fileName.isEmpty())
        start = dir.isEmpty() ? fileName : dir + u'/' + fileName;
    const QString result = save
        ? QFileDialog::getSaveFileName(this, QString(), start, qtFilter, &selected, QFileDialog::DontConfirmOverwrite)
        : multi ? QFileDialog::getOpenFileNames(this, QString(), start, qtFilter, &selected).join(u'\n')
                : QFileDialog::getOpenFileName(this, QString(), start, qtFilter, &selected);
    if (!result.isEmpty())
        filterIndex = static_cast<int>(parts.indexOf(selected)) + 1;
    return result;
}

QString TfrmFileBase::SelectOpenFile(const QString &filter, const QString &initialDir)
{
    if (!initialDir.isEmpty())
        m_lastOpenDir = initialDir;
    int index = 1;
    const QString name = RunDialog(false, filter, StartFolder(filter, m_lastOpenDir), QString(), index);
    if (!name.isEmpty())
        m_lastOpenDir = QFileInfo(name).absolutePath();
    RememberFolder(filter, name);
    return name;
}


void TfrmFileBase::SelectOpenFiles(const QString &filter, int &filterIndex, QStringList &names, bool allowMulti,
                                   const QString &initialDir)
{
    names.clear();
    if (!initialDir.isEmpty())
        m_lastOpenDir = initialDir;
    int index = filterIndex;
    const QString answer = RunDialog(false, filter, StartFolder(filter, m_lastOpenDir), QString(), index, allowMulti);
    for (const QString &name : answer.split(u'\n', Qt::SkipEmptyParts)) {
        names << name;
        if (!allowMulti)
            break;
    }
    if (names.isEmpty())
        return;
    filterIndex = index;
    m_lastOpenDir = QFileInfo(names.first()).absolutePath();
    RememberFolder(filter, names.first());
}

QString TfrmFileBase::SelectSaveFile(const QString &filter, const QString &initialDir, const QString &fileName,
                                     const QString &defaultExt)
{
    // The dialog opens on the kind of file that a name without extension becomes, and a name
    // without extension becomes the kind the user chose in it: what it shows is what is written.
    const QList<QPair<QString, QString>> entries = FilterEntries(filter);
    int index = 1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!defaultExt.isEmpty() && PatternExt(entries.at(i).second).compare(defaultExt, Qt::CaseInsensitive) == 0) {
            index = int(i) + 1;
            break;
        }
    QString name = RunDialog(true, filter, StartFolder(filter, initialDir), fileName, index);
    if (name.isEmpty())
        return QString();
    RememberFolder(filter, name);
    const QString chosenExt = index >= 1 && index <= entries.size() ? PatternExt(entries.at(index - 1).second) : QString();
    name = ApplyDefaultExt(name, defaultExt.isEmpty() || chosenExt.isEmpty() ? defaultExt : chosenExt);
    if (QFileInfo::exists(name)) {
        const int answer = TShareFunc::AskDefault(QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + name,
                                                  MB_YESNO, IDNO);
        if (answer == IDNO)
            return QString();
    }
    return name;
}
