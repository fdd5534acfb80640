#pragma once
// A base window with the open and save file dialogs and the overwrite question.

#include "BaseForm.h"

#include <functional>

class TfrmFileBase : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmFileBase(QWidget *parent = nullptr);

    // Filters use the "caption|pattern|caption|pattern" form; results are the chosen name or "".
    // Each kind of file (each filter) opens in the folder last used for it during this run, in
    // any window; the first time in InitialDir (SelectSaveFile) or the folder given last.
    QString SelectOpenFile(const QString &filter, const QString &initialDir);
    // The open dialog with one or (AllowMulti) several files: Names gets the chosen files, one
    // per entry, and FilterIndex the dialog's 1-based filter index; on cancel Names stays empty
    // and FilterIndex untouched. InitialDir, when given, is the folder as for SelectOpenFile.
    void SelectOpenFiles(const QString &filter, int &filterIndex, QStringList &names, bool allowMulti,
                         const QString &initialDir = QString());
    // The save dialog opens with the filter of DefaultExt selected (the first when none names it);
    // with a DefaultExt, a name without "." gets the extension of the filter chosen in it, or
    // DefaultExt when that names no single kind ("*.*"). An existing file is overwritten only when
    // the user says so.
    QString SelectSaveFile(const QString &filter, const QString &initialDir, const QString &fileName,
                           const QString &defaultExt);

    // The folder browser with its title; "" when the user cancels.
    QString SelectFolder(const QString &title, const QString &startDir);

    // Appends "." + DefaultExt when the name holds no "." anywhere (the folder part included).
    static QString ApplyDefaultExt(const QString &fileName, const QString &defaultExt);
    // "文本文件|*.txt|所有文件|*.*" → "文本文件 (*.txt);;所有文件 (*.*)".
    static QString QtFilter(const QString &filter, QStringList *parts = nullptr);

    // Tests replace the file dialogs: (save?, filter, folder, proposed name, in/out 1-based filter index);
    // where several files may be chosen the answer holds them one per line.
    using TFileChooser = std::function<QString(bool save, const QString &filter, const QString &dir,
                                               const QString &fileName, int &filterIndex)>;
    static void SetFileChooser(TFileChooser chooser);
    // Tests replace the folder browser: (title, starting folder) → the chosen folder or "".
    using TFolderChooser = std::function<QString(const QString &title, const QString &dir)>;
    static void SetFolderChooser(TFolderChooser chooser);
    // The folders remembered per kind of file are forgotten (tests start afresh).
    static void ForgetFolders();

private:
    QString RunDialog(bool save, const QString &filter, const QString &dir, const QString &fileName,
                      int &filterIndex, bool multi = false);
    QString m_lastOpenDir;
};
