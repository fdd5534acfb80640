#pragma once
// The football-pool win check ("中奖查询", F3 of the print window): the match result typed or picked
// match by match, the bets of the print window's lists checked against it, the singles within the
// chosen range of hits listed with a summary. The result string is kept for the next time.

#include "FileBaseForm.h"

#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class frmPoolShotQuery;
}
class QComboBox;
class QLabel;
class TDbUserIni;
class TDbUserIniFile;
class TSummaryLabel;
class TWinCheckModel;

class TfrmPoolShotQuery : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmPoolShotQuery(QWidget *parent = nullptr);
    ~TfrmPoolShotQuery() override;

    void SetBetFile(const QString &fileName);
    // The window shown modally over Owner for the bets in BetFile.
    static void Execute(QWidget *owner, const QString &betFile);

    // 8 for the goals game, else 14: the result's length and the lists shown.
    int MaxLength() const;
    // The texts of the visible lists, in match order.
    QString ListsText() const;

protected:
    void done(int result) override;

private:
    void CreateTeamLists();
    void cbxCPTypeChange();
    void edtAChipChange();
    void ListChange();
    void btnQueryClick();
    void btnSaveClick();
    void btnCopyClick();
    // Checks the bet file in the range of hits; the summary, or the no-result text.
    QString Check(int min, int max);
    void SetBusy(bool busy);
    // The result string into edtAChip without setting the lists from it again.
    void ShowResultText(const QString &text);

    std::unique_ptr<Ui::frmPoolShotQuery> ui;
    std::unique_ptr<TDbUserIni> m_store;
    std::unique_ptr<TDbUserIniFile> m_settings;
    QList<QLabel *> m_labels;
    QList<QComboBox *> m_lists;
    TWinCheckModel *m_model = nullptr;
    TSummaryLabel *m_status = nullptr; // the summary of the last check
    class QProgressBar *m_progress = nullptr;
    QString m_betFile;
    bool m_busy = false;
    // Closing was asked for while a check ran: the check stops and the window closes after it.
    bool m_closePending = false;
    int m_pendingResult = 0;
};
