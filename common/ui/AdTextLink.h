#pragma once
// The message line: one text at a time scrolls from right to left through a host panel, stops
// while the mouse rests on it, and opens its page when clicked. Its list comes from the server on
// a thread of its own each time the line is switched on.

#include "AdLists.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QLabel;
class QPoint;
class QTimer;
class QWidget;
class TUiHandOver;

class TAdTextLink : public QObject
{
    Q_OBJECT
public:
    explicit TAdTextLink(QObject *owner);
    ~TAdTextLink() override;

    // The program code that asks for and filters the list.
    void SetAppName(const QString &code);
    // The panel the text scrolls through (not owned).
    void SetPanel(QWidget *panel);

    // On: fetches the list (when AdHostUrl is set) and starts scrolling at the right edge.
    bool Active() const;
    void SetActive(bool value);
    QString adText() const;
    void SetAdText(const QString &text);
    QLabel *Label() const { return m_label; }

    // One scroll step of the timer.
    void TimerTick();

    // The message list shared by every message line, as the last download left it.
    static const TArrAdRec &List();

    int Index = -1;         // the list entry on show
    QString AdHostUrl;      // address of the list
    int AdStepLen = 3;      // pixels per step
    QString adUrl;          // page opened on click
    bool Paused = false;    // the mouse rests on the visible text

private:
    class TAdDownThread;
    class TAdLabel;
    void ListArrived(const TArrAdRec &list);
    void ShowCaption(const QString &text);
    // The mouse over the label, at Pos of its own.
    void MouseMoved(const QPoint &pos);
    void Clicked();

    QTimer *m_timer;
    QPointer<QLabel> m_label;
    QString m_appName;
    QPointer<QWidget> m_panel;
    std::shared_ptr<TUiHandOver> m_handOver;
};
