#pragma once
// The window of every condition-list filter: the condition lines in a list on the left, an
// editor for one line supplied by the descendant (EditorPanel), buttons that move a line between
// the editor and the list, a context menu for bulk changes, and the buttons of the filter
// assistant, the tolerance assistant and the batch-filter assistant. The window also answers the
// history-condition generators (IHisCond); windows that support them override the four methods.
//
// The list shows Lines through a model without copying them, so tens of thousands of imported
// lines stay responsive.

#include "FltInterfaces.h"
#include "frmFltBase.h"

#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TCondLinesModel;

class TfrmSupFltBase : public TfrmFltBase, public IHisCond
{
    Q_OBJECT
public:
    explicit TfrmSupFltBase(QWidget *parent = nullptr);
    ~TfrmSupFltBase() override;

    // The condition lines in order; the list shows them.
    QStringList Lines;

    // The lines joined by CR LF, a CR LF after each.
    QString GetWholeCondition() override;
    // The text (one-line form decoded) split into lines replaces Lines; the list shows them
    // without a selection.
    void SetWholeCondition(const QString &text) override;

    // One condition line into the editor controls.
    virtual void LoadLine(const QString &line) = 0;
    // The editor controls as one condition line; empty when they are not valid (the descendant
    // has warned).
    virtual QString BuildLine() = 0;
    // "文本导入(慎用)": every line of a chosen text file appended.
    virtual void ImportText();
    // "上期指标" / "上期全加": not supported here (a message, then the command ends).
    virtual void AddLastIssueItem();
    virtual void AddLastIssueAll();

    // IHisCond: nothing here; windows that support the generators override these.
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;
    void GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines) override;

    // List count := line count; Index >= 0 selects that line (an empty list has no selection);
    // the position label follows.
    void RefreshList(int index = -1);
    // The selected line's text, or BuildLine when no line is selected.
    QString GetCurrentLine();
    // The selected line (the current one when it is selected, else the first selected), or -1.
    int SelectedIndex() const;
    QList<int> SelectedRows() const;
    // Selects exactly the given rows (the first becomes current).
    void SelectRows(const QList<int> &rows);

    // --- commands ---
    void lstFilterClick();
    void btnAddClick();
    void btnReplaceClick();
    void btnDeleteClick();
    void btnDeleteAllClick();
    void SelectAllLines(bool on);
    // Every selected line that starts with "K" or "D" gets Letter as its first character.
    void SetPolarityOfSelected(QChar letter);
    // "容错助手" of the menu: this window's tolerance assistant.
    virtual void RunToleranceAssistant();
    void SzcErrHelpBtnClick();
    void btnBatFltAideClick();
    void CopyValidateResult();
    void SaveValidateResult();
    void ClearValidateResult();

    // Box selects the entry equal to Text; none when no entry is.
    static void SelectEntry(QComboBox *box, const QString &text);
    // When Sep stands after the range text's first character: Min the entry equal to the text
    // before it, Max the one equal to at most 10 characters after it. Otherwise nothing changes.
    static void SelectRange(QComboBox *min, QComboBox *max, const QString &text, char16_t sep = u'-');

    QListView *lstFilter = nullptr;
    QLabel *lblPosition = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnDeleteAll = nullptr;
    QPushButton *btnHisFlt = nullptr;
    QPushButton *SzcErrHelpBtn = nullptr;
    QPushButton *btnBatFltAide = nullptr;
    QLabel *lblInfo = nullptr;
    QMenu *PopFilter = nullptr;
    QMenu *popValidateResult = nullptr;

protected:
    // Where the descendant puts its line editor (a vertical layout, right of the buttons).
    QWidget *EditorPanel() const { return m_editor; }
    QVBoxLayout *EditorLayout() const { return m_editorLayout; }
    // The filter assistant on GetAssistantCondition: its range "min-max", or "" when there is no
    // condition, no assistant or it was cancelled.
    QString RunFilterAssistant();
    // Prepares a new filter on the lines (the tolerance assistants' filter): null when there is no
    // filter or it does not prepare, the user told why when the window has no line or a line does
    // not read (a filter short of draws tells that itself).
    std::unique_ptr<TFilter> PreparedFilter();
    // GenByGroupCount of windows whose lines come from GenByHitCount: one line per run of Count
    // consecutive positions among ItemCount, joined by CR LF.
    QString RunLines(const QString &Draw, int Count, int ItemCount);
    // A push button with its object name, for the descendants' own commands.
    static QPushButton *NewButton(const QString &text, const char *name, QWidget *parent);
    // Connects a button to a command run through the one guarded routine.
    void Wire(QAbstractButton *button, void (TfrmSupFltBase::*command)());
    void Wire(QAbstractButton *button, std::function<void()> command);

private:
    void UpdatePosition();
    void UpdateReplace();

    TCondLinesModel *m_model = nullptr;
    QWidget *m_editor = nullptr;
    QVBoxLayout *m_editorLayout = nullptr;
};
