/*
 * Edits the list of registered filter plug-ins kept in one section of the application INI, shown
 * as a table of name, version and developer plus a hidden file-name column. The table is read on
 * the first show only and written back only on "确定"; adding, deleting and moving change just the
 * table until then. Adding reads a library's name, version and developer through the name export.
 * It refuses values that could break the INI, and it selects the existing row under the same
 * case-folded name instead of adding a second one. The read-only edit shows the current row's
 * resolved plug-in path.
 */
#include "frmDllFltManage.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "unt_HelpControl.h"
#include "unt_ShareFunc.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmDllFltManage::TfrmDllFltManage(QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("frmDllFltManage"));
    setWindowTitle(QStringLiteral("过滤插件管理器"));
    resize(520, 340);

    auto *group = new QGroupBox(QStringLiteral("过滤插件"), this);
    group->setObjectName(QStringLiteral("grpDllFlt"));
    sgrdDllFlt = new QTableWidget(0, colCount, group);
    sgrdDllFlt->setObjectName(QStringLiteral("sgrdDllFlt"));
    sgrdDllFlt->setHorizontalHeaderLabels({QStringLiteral(" 插件名称"), QStringLiteral(" 版本号"),
                                           QStringLiteral("   开发商"), QStringLiteral("文件名")});
    sgrdDllFlt->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgrdDllFlt->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrdDllFlt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgrdDllFlt->verticalHeader()->hide();
    // The name column stretches; the file column is hidden but kept, since SaveList and the path
    // line read it.
    sgrdDllFlt->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    sgrdDllFlt->setColumnWidth(colVersion, 60);
    sgrdDllFlt->setColumnWidth(colAuthor, 140);
    sgrdDllFlt->setColumnHidden(colFile, true);
    edtDllFilename = new QLineEdit(group);
    edtDllFilename->setObjectName(QStringLiteral("edtDllFilename"));
    edtDllFilename->setReadOnly(true);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so a focused button does not become the dialog's default.
        b->setAutoDefault(false);
        return b;
    };
    btnMoveUp = button("btnMoveUp", QStringLiteral("上移"));
    btnMoveDown = button("btnMoveDown", QStringLiteral("下移"));
    btnAdd = button("btnAdd", QStringLiteral("添加"));
    btnDelete = button("btnDelete", QStringLiteral("删除"));
    btnOK = button("btnOK", QStringLiteral("确定"));
    btnClose = button("btnClose", QStringLiteral("取消"));
    btnHelp = button("btnHelp", QStringLiteral("帮助"));

    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(sgrdDllFlt, 0, 0);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnMoveUp);
    moves->addWidget(btnMoveDown);
    moves->addStretch();
    groupLayout->addLayout(moves, 0, 1);
    groupLayout->addWidget(edtDllFilename, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnAdd, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {btnOK, btnClose, btnHelp})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    ConnectGuarded(sgrdDllFlt, &QTableWidget::currentCellChanged, this, [this] { sgrdDllFltClick(); });
    ConnectGuarded(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    ConnectGuarded(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    ConnectGuarded(btnMoveUp, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    ConnectGuarded(btnMoveDown, &QPushButton::clicked, this, [this] { MoveRow(1); });
    ConnectGuarded(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancel only rejects; nothing has been written, so the INI keeps its old list.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btnHelp, &QPushButton::clicked, this, [this] {
        const int context = btnHelp->property("helpContext").toInt();
        // A missing or nonpositive help context opens help with an empty topic.
        ShowHelpTopic(context > 0 ? QString::number(context) : QString());
    });
    // Sets the section, start folder and file filter before the first show reads the list.
    SetMode(0);
}

void TfrmDllFltManage::SetMode(int mode)
{
    // Function plug-ins are not part of the program: whatever the mode, filter plug-ins.
    Q_UNUSED(mode);
    m_nameExport = QStringLiteral("GetFilterName");
    m_section = PluginFilterSection();
    m_startFolder = TFilterFactoryBase::PluginFolder();
    m_filter = QStringLiteral("过滤插件(*.so)|*.so|过滤插件(*.bit)|*.bit");
}

TDllFltInfo TfrmDllFltManage::ReadPluginInfo(const QString &fileName, const QString &nameExport)
{
    return ReadPluginLibraryInfo(fileName, nameExport);
}

// For example, the filter set in SetMode gives "过滤插件(*.so);;过滤插件(*.bit)": only the entries at even
// indexes are kept.
QString TfrmDllFltManage::FileFilter() const
{
    // "caption|pattern|caption|pattern": the captions name their patterns, which is what Qt reads.
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

void TfrmDllFltManage::FormShow()
{
    // Loaded once, so showing the window again keeps the unsaved edits in the table.
    if (m_loaded)
        return;
    m_loaded = true;
    LoadList();
}

void TfrmDllFltManage::LoadList()
{
    sgrdDllFlt->setRowCount(0);
    // Without an INI object the table stays empty.
    if (AppIni)
        for (const TDllFltInfo &info : ReadPluginRegistrations(*AppIni, m_section))
            AppendRow(info);
    if (sgrdDllFlt->rowCount() > 0)
        sgrdDllFlt->setCurrentCell(0, colName);
    // Refreshes the path line for the first row, or clears it when the list is empty.
    sgrdDllFltClick();
}

void TfrmDllFltManage::SaveList()
{
    if (!AppIni)
        return;
    QList<TDllFltInfo> infos;
    for (int row = 0; row < sgrdDllFlt->rowCount(); ++row)
        infos.append({Cell(row, colName), Cell(row, colVersion), Cell(row, colAuthor),
                      PluginRegisteredFileName(Cell(row, colFile).trimmed())});
    WritePluginRegistrations(*AppIni, m_section, infos);
}

void TfrmDllFltManage::AddLibrary(const QString &fileName)
{
    const TDllFltInfo info = ReadPluginInfo(fileName, m_nameExport);
    // The name becomes an INI key and the version and developer fields of its value, so none of
    // them may change the file's lines, sections or fields.
    if (!IsPluginKeyName(info.Name) || !IsPluginValueField(info.Version) || !IsPluginValueField(info.Author)) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，您所选择的不是正确的过滤插件文件！"));
        return;
    }
    // Names are looked up ignoring ASCII case, so a second row under such a name would be lost.
    const QString key = TFilterFactoryBase::NameKey(info.Name);
    for (int row = 0; row < sgrdDllFlt->rowCount(); ++row) {
        if (TFilterFactoryBase::NameKey(Cell(row, colName)) == key) {
            // Selecting the existing row and refreshing its path is all that happens; the row
            // itself is left unchanged.
            sgrdDllFlt->setCurrentCell(row, colName);
            sgrdDllFltClick();
            return;
        }
    }
    AppendRow(info);
    sgrdDllFlt->setCurrentCell(sgrdDllFlt->rowCount() - 1, colName);
    // setCurrentCell has already refreshed the path through currentCellChanged; this replaces it
    // with the file name as read from the library.
    edtDllFilename->setText(info.FileName);
}

void TfrmDllFltManage::btnAddClick()
{
    QFileDialog dialog(this, QString(), m_startFolder, FileFilter());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The dialog allows one existing file, so only the first selection is used.
    AddLibrary(dialog.selectedFiles().constFirst());
}

void TfrmDllFltManage::btnDeleteClick()
{
    const int row = sgrdDllFlt->currentRow();
    if (row < 0)
        return;
    sgrdDllFlt->removeRow(row);
    // Removal moves the current row to a neighbour or to none, and the path line follows it.
    sgrdDllFltClick();
}

void TfrmDllFltManage::MoveRow(int step)
{
    const int row = sgrdDllFlt->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= sgrdDllFlt->rowCount())
        return;
    // Each pair of cells is taken out and put back crosswise, so items are moved rather than
    // copied or deleted.
    for (int column = 0; column < colCount; ++column) {
        QTableWidgetItem *a = sgrdDllFlt->takeItem(row, column);
        QTableWidgetItem *b = sgrdDllFlt->takeItem(other, column);
        sgrdDllFlt->setItem(row, column, b);
        sgrdDllFlt->setItem(other, column, a);
    }
    // The selection follows the moved row and keeps the column when there is one.
    sgrdDllFlt->setCurrentCell(other, sgrdDllFlt->currentColumn() < 0 ? colName : sgrdDllFlt->currentColumn());
}

void TfrmDllFltManage::btnOKClick()
{
    try {
        SaveList();
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(QString::fromUtf8(e.what()), this);
        return;
    }
    accept();
}

void TfrmDllFltManage::sgrdDllFltClick()
{
    const int row = sgrdDllFlt->currentRow();
    const QString file = row < 0 ? QString() : Cell(row, colFile).trimmed();
    QString path;
    if (!file.isEmpty())
        TFilterFactoryBase::PluginFilePath(file, path);
    edtDllFilename->setText(path);
}

void TfrmDllFltManage::AppendRow(const TDllFltInfo &info)
{
    const int row = sgrdDllFlt->rowCount();
    sgrdDllFlt->insertRow(row);
    // The order must match the column constants, so the file name lands in the hidden column.
    const QString cells[colCount] = {info.Name, info.Version, info.Author, info.FileName};
    for (int column = 0; column < colCount; ++column)
        sgrdDllFlt->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QString TfrmDllFltManage::Cell(int row, int column) const
{
    const QTableWidgetItem *item = sgrdDllFlt->item(row, column);
    // A cell with no item reads as empty text.
    return item ? item->text() : QString();
}
