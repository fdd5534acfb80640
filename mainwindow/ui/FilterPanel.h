#pragma once
// Panel ② of the main window: the common-filter frame on "常用过滤", the 33 advanced rows on
// "高级A" and "高级B", one row per registered filter plug-in on "过滤插件", and the total
// tolerance. It turns the rows into a filter set and a loaded filter set back into rows.
//
// A row is a check box (use the filter), a read-only edit with the condition in one-line form,
// a button that opens the filter's condition window and a tolerance box (the filter counts
// towards the total tolerance). A row whose filter is not part of the program yet stays disabled.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;
class TFilterFactoryBase;
class TfrmCommFltBase;

class TFilterPanel : public QObject
{
    Q_OBJECT
public:
    // The bet code of panel ①, which the condition windows read (the session's ChipCode) when they open.
    using TCodeSource = std::function<QString()>;

    TFilterPanel(QTabWidget *pageFilter, QCheckBox *chkTotalErr, QComboBox *cbxTotalErr1, QComboBox *cbxTotalErr2,
                 TfrmCommFltBase *commFrame, TCodeSource codeSource, QWidget *owner);

    // The advanced rows on "高级A" and "高级B".
    void BindAdvancedFilters();
    // The common-filter frame on its tab, the plug-in rows, the total-tolerance lists (0 up to
    // 49 + the plug-in rows; minimum 0, maximum 4 shown).
    void ShowCommonFilter();
    // One row per "过滤插件" entry; the number of rows built.
    int BuildPluginRows();
    // After the registrations changed: the plug-in rows built again from "vqm.ini" (a row whose
    // plug-in is still registered keeps its tick, condition and tolerance box) and the
    // total-tolerance lists grown or shrunk with them, keeping their choices where they still fit.
    void RebuildPluginRows();
    // The frame's tolerance mode and every row's tolerance box follow the total tolerance.
    void UpdateToleranceBoxes();
    // "全选" / "容错" of a tab: when the tab's first usable box is ticked every box of the kind is
    // unticked, else every one is ticked.
    void ToggleRowChecks(int tab, bool toleranceBoxes);

    // Fills Set from the panel (the filter run's and the plan's filter part). With WithRange the
    // total tolerance keeps the numbers of the lists also while it is off (what a plan stores).
    void BuildFilterSet(TFilterFactoryBase &set, bool withRange = false) const;
    // Shows a filter set that has just been loaded: total tolerance, common filter, rows.
    void ShowFilterSet(const TFilterFactoryBase &set);
    // The frame unticked, every row unticked with its edit emptied (and an advanced row's
    // tolerance box off), the total tolerance off.
    void ClearRows();
    // Why the panel cannot filter as set (a range of the common filter or the total tolerance
    // whose minimum is above its maximum, named); empty when it can.
    QString RangeFault() const;
    // A range "min-max" from the tolerance assistant: the total tolerance ticked with those two
    // numbers. A text without "-" after its first character changes nothing.
    void TakeTotalRange(const QString &range);


private:
    struct TRow
    {
        QCheckBox *chk = nullptr;
        QLineEdit *edt = nullptr;
        QToolButton *btn = nullptr;
        QCheckBox *err = nullptr;
        QString name;    // the filter's display name
        QString library; // plug-in rows: the library
        int tab = 0;     // 1 "高级A", 2 "高级B", 3 "过滤插件"
        bool available = false;
        bool plugin = false;
    };

    QWidget *BuildRowTab(int tab, const QString &panelName, QWidget *&rowHost);
    void FillPluginRows();
    void FillTotalLists(int min, int max);
    void AddRowControls(TRow &row, QWidget *host, int line);
    void ApplyRowState(const TRow &row) const;
    void chkSupFlt1Click(const TRow &row);
    void btnSupFlt1Click(const TRow &row);
    void chkTotalErrClick();
    std::vector<TRow *> RowsOfTab(int tab);

    QTabWidget *m_pages;
    QCheckBox *m_chkTotalErr;
    QComboBox *m_cbxTotalErr1;
    QComboBox *m_cbxTotalErr2;
    TfrmCommFltBase *m_frame;
    TCodeSource m_codeSource;
    QWidget *m_owner;
    QWidget *m_advancedHosts[2] = {nullptr, nullptr};
    QWidget *m_pluginHost = nullptr;
    std::vector<TRow> m_rows; // advanced rows 1..33 in row order
    std::vector<TRow> m_plugins;
};
