#include "FileBaseForm.h"

#include "unt_ShareFunc.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
TfrmFileBase::TFileChooser g_chooser;
TfrmFileBase::TFolderChooser g_folderChooser;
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
                                int &filterIndex)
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
    const QString name = RunDialog(false, filter, m_lastOpenDir, QString(), index);
    if (!name.isEmpty())
        m_lastOpenDir = QFileInfo(name).absolutePath();
    return name;
}

QString TfrmFileBase::SelectOpenFileIndexed(const QString &filter, int &filterIndex)
{
    int index = filterIndex;
    const QString name = RunDialog(false, filter, m_lastOpenDir, QString(), index);
    if (!name.isEmpty()) {
        filterIndex = index;
        m_lastOpenDir = QFileInfo(name).absolutePath();
    }
    return name;
}

QString TfrmFileBase::SelectSaveFile(const QString &filter, const QString &initialDir, const QString &fileName,
                                     const QString &defaultExt)
{
    int index = 1;
    QString name = RunDialog(true, filter, initialDir, fileName, index);
    if (name.isEmpty())
        return QString();
    name = ApplyDefaultExt(name, defaultExt);
    if (QFileInfo::exists(name)) {
        const int answer = TShareFunc::AskDefault(QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + name,
                                                  MB_YESNO, IDNO);
        if (answer == IDNO)
            return QString();
    }
    return name;
}
