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

// Where a dialog for this kind of file opens: the folder last used for it while it still exists,
// else Dir.
QString StartFolder(const QString &filter, const QString &dir)
{
    const QString last = g_lastFolders.value(filter);
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : dir;
}

void RememberFolder(const QString &filter, const QString &chosen)
{
    if (!chosen.isEmpty())
        g_lastFolders.insert(filter, QFileInfo(chosen).absolutePath());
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
    const QStringList items = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        QString patterns = items.at(i + 1);
        patterns.replace(u';', u' ');
        out << QStringLiteral("%1 (%2)").arg(items.at(i), patterns);
    }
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
    int index = 1;
    QString name = RunDialog(true, filter, StartFolder(filter, initialDir), fileName, index);
    if (name.isEmpty())
        return QString();
    RememberFolder(filter, name);
    name = ApplyDefaultExt(name, defaultExt);
    if (QFileInfo::exists(name)) {
        const int answer = TShareFunc::AskDefault(QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + name,
                                                  MB_YESNO, IDNO);
        if (answer == IDNO)
            return QString();
    }
    return name;
}
