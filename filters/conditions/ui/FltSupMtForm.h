#pragma once
// The window of "超级媒体过滤": one row per media line (selected flag, media name, forecast, match
// range, tolerance range, operation), the editors that write into the selected rows, the own
// tolerance and second-level range, lines from files, the draw database or the draw history, range
// templates shared with the media statistics, the check, and a page that filters the current bets
// with several super-media files at once.

#include "FileBaseForm.h"

#include <memory>

class QAction;
class QTreeWidgetItem;
class TFilter;

namespace Ui {
class TfrmFltSupMt;
}

class TfrmFltSupMt : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmFltSupMt(QWidget *parent = nullptr);
    ~TfrmFltSupMt() override;

    bool Cancelled = true; // until "确 定" passes the check

    // The condition in one line: the E and S lines when their boxes are on, then every row's media
    // line, each line followed by ";".
    QString GetCondition() const;
    // A condition (one-line form, or the name of a super-media file): its E and S lines into the
    // boxes, its media lines into the rows. Lines that would not survive as a row are skipped and
    // counted in a warning.
    void LoadCondition(const QString &text);

    // The rows as media lines, in list order.
    QStringList MediaLines() const;
    // The action of a menu by its object name (tests drive the menus through them).
    QAction *Action(const QString &name) const;

    // Whether a media name or forecast can stand in a media line: it must not hold "|", ";" nor a
    // line break, which would split the line or the one-line condition.
    static bool IsLineText(const QString &text);

    // --- commands ---
    void AddMedia();
    void DeleteSelected();
    void DeleteAll();
    void CheckAll(bool checked);
    // A bound of the selected rows' match (Column 3) or tolerance (Column 4) range moved by Step,
    // kept within 0 .. 13.
    void StepRange(int column, bool upper, int step);
    // True when every forecast is valid and no media line repeats; otherwise the faulty row is
    // selected and the message shown.
    bool CheckCondition();
    void SortByBets();
    void SortByName();
    void LoadFromFile();
    void LoadFromDatabase();
    void LoadDrawHistory();
    void SaveToFile();
    void SaveToDatabase();
    void ApplyTemplate();
    void ExportTemplate();
    void ImportTemplate();
    // The batch page.
    void AddFiles();
    void SaveFileList();
    void LoadFileList();
    void RunBatchFilter();

private:
    void BuildMenus();
    void WireEditors();
    QTreeWidgetItem *AddRow(const QString &line);
    // Replaces the rows by the lines; lines that cannot stand as rows are counted in a warning.
    void SetRows(const QStringList &lines, bool onlyLong);
    // The media line of "Y|" Name "|" Forecast "|" and the editors' ranges and operation.
    QString EditorLine(const QString &name, const QString &forecast) const;
    QString RowLine(const QTreeWidgetItem *row) const;
    QList<QTreeWidgetItem *> SelectedRows() const;
    void SelectRow(QTreeWidgetItem *row);
    // Shows the selected row in the editors.
    void ShowSelectedRow();
    // An editor's value into every selected row (while the editing flag is set).
    void WriteToSelected(int column, const QString &text);
    void WriteBoundToSelected(int column, bool upper, int value);
    void UpdateStatus();
    void UpdateToleranceBoxes();
    void SetCaptionPath(const QString &path);
    QString EditBet(const QString &text);
    void SetForecast(const QString &forecast);
    // "Data/mt/" of the account's data folder, created when missing.
    static QString MediaFolder();

    std::unique_ptr<Ui::TfrmFltSupMt> ui;
    QString m_baseCaption;
    QString m_lastName; // the name editor's last accepted text
    bool m_editing = true;
};

// Registers the window as the editor of "超级媒体过滤".
void RegisterSupMtWindow();
