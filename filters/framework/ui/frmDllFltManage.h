#pragma once
// "过滤插件管理器": the registered filter plug-ins in a grid, in the order the main window shows
// them. Libraries are added from the plug-in folder (their names are read from the library),
// removed and reordered; "确定" rewrites the registrations in "vqm.ini", "取消" leaves it alone.

#include "BaseForm.h"
#include "PluginRegistry.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmDllFltManage : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmDllFltManage(QWidget *parent = nullptr);

    // The kind of plug-ins managed. Only filter plug-ins exist, so every mode is the filter mode:
    // name export "GetFilterName", section "过滤插件", start folder the plug-in folder.
    void SetMode(int mode);
    // The names of a library (ReadPluginLibraryInfo).
    static TDllFltInfo ReadPluginInfo(const QString &fileName, const QString &nameExport);

    // The grid from the registrations; the first row selected.
    void LoadList();
    // The registrations from the grid (libraries below the program folder relative to it); raises
    // FileIO::EFileError when the file cannot be written.
    void SaveList();
    // What "添加" does with the file chosen: the library's row appended and selected, or the row
    // already listed under that name (ASCII case ignored) selected; a file that is not a usable
    // filter plug-in changes nothing, after a message.
    void AddLibrary(const QString &fileName);
    // The open dialog's filter as Qt writes it.
    QString FileFilter() const;

    QTableWidget *sgrdDllFlt = nullptr;
    QLineEdit *edtDllFilename = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btnMoveDown = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnHelp = nullptr;

protected:
    void FormShow() override;

private:
    enum { colName, colVersion, colAuthor, colFile, colCount };

    void btnAddClick();
    void btnDeleteClick();
    void MoveRow(int step);
    void btnOKClick();
    void sgrdDllFltClick();
    void AppendRow(const TDllFltInfo &info);
    QString Cell(int row, int column) const;

    QString m_nameExport;
    QString m_section;
    QString m_startFolder;
    QString m_filter;
    bool m_loaded = false;
};
