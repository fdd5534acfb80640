#pragma once
// The base of the windows of the filters that judge bets against the draw history: a grid of
// past draws on the left, an issue-range panel (hidden here) and a note on keeping the draws up
// to date on the settings page. Descendants put their controls into Content() and choose the
// draws of the grid (LoadDraws).

#include "frmFltBase.h"

#include <QVariantList>

class QComboBox;
class QLabel;
class QTableView;
class QVBoxLayout;
class QWidget;
class TQueryTableModel;

class TfrmFltKjBase : public TfrmFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltKjBase(QWidget *parent = nullptr);

    // Fills the grid: every draw of the current lottery, oldest first.
    virtual void LoadDraws();

    QTableView *dbgKJHis = nullptr;
    TQueryTableModel *dsrKJHis = nullptr;
    QWidget *Panel9 = nullptr;
    QLabel *lblIssueRange = nullptr;
    QComboBox *cbxIssueMin = nullptr;
    QComboBox *cbxIssueMax = nullptr;
    QLabel *Label11 = nullptr;

protected:
    void FormShow() override;
    // Where descendants put their settings, between the issue range and the note.
    QVBoxLayout *Content() const { return m_content; }
    // The own-tolerance boxes go up to Max.
    void SetToleranceMax(int max);
    void ShowFileButtons(bool show);
    void SetHelpContext(int context);
    // Runs the statement with its bound values into the grid; a database error leaves it empty.
    void OpenDraws(const QString &sql, const QVariantList &params);

private:
    QVBoxLayout *m_content = nullptr;
};
