#pragma once
// The draw-statistics window: the statistics window with a group bar of its tables and trend charts,
// a statistic that fails leaving the window as it was (and saying why), and "网页生成", which
// writes every statistic of the action list as a static web page into "Soft/www/" of the account's
// data folder.

#include "StatForm.h"

#include <QApplication>
#include <QStringList>

class QLabel;
class QPushButton;
class QToolBox;

class TfrmKJStat : public TfrmStat
{
    Q_OBJECT
public:
    explicit TfrmKJStat(QWidget *parent = nullptr);

    // A window of FormClass on the statistic tagged Tag, refreshed and shown modally, freed
    // afterwards (the condition windows open 号码生克关系表, 12, and 同出号码统计表, 13).
    template <class FormClass = TfrmKJStat>
    static void ShowStatModal(int Tag)
    {
        FormClass window(QApplication::activeWindow());
        window.SelectStat(Tag);
        window.btnQueryClick();
        window.exec();
    }

    // Shows statistic Id; a failure marks the statistic failed and the window keeps what it
    // showed, with a warning that says why (none while the web pages are made, which list it). A
    // reversed issue range raises to the user's command.
    int ShowStat(int Id) override;

    // Runs every action of the list in turn and writes its page: a table page is the page the
    // window shows, a chart page the chart's picture in "Soft/ZAV.htm". Chart actions draw trend
    // charts meanwhile; the range keys move the range only for their own pages. Afterwards the
    // window shows the user's statistic over the user's range in the user's mode again. Folder
    // receives the pages' folder; the result is the number of pages written. A statistic that
    // fails writes no page (FailedPages names it); a file that cannot be written raises, and so
    // does a reversed range of the user's (EIssueRangeReversed), before any page is written.
    int BuildWebPages(QString &Folder);
    // The pages the last generation could not write, as "qzN.htm" with the statistic's caption.
    const QStringList &FailedPages() const { return m_failedPages; }

    // The statistic actions of group 0 .. 3 of the group bar, in its order.
    QList<QAction *> GroupItems(int group) const;

protected:
    void btnCreateWWWClick();

private:
    void BuildGroupBar();
    // Writes the page of action N from what the window shows now.
    void WritePage(int n, const QAction *action, const QString &folder, const QString &chartTemplate);

    QToolBox *RzGroupBar1;
    QPushButton *btnCreateWWW;
    QLabel *lblInfo;
    bool m_statFailed = false;
    bool m_buildingPages = false;
    QStringList m_failedPages;
};
