#pragma once
// The main window's adverts: the picture advert at the right end of the toolbar panel, switched
// on by Timer1 a second after the window is first shown, and the message line in the status bar,
// started when the window is first shown.

#include <QObject>

class QLabel;
class QTimer;
class QWidget;
class TAdImage;
class TAdTextLink;

class TMainAdverts : public QObject
{
    Q_OBJECT
public:
    // Window: the main window, which owns this; ToolPanel: "Panel4"; MessagePanel: "rzpnlmsg".
    TMainAdverts(QWidget *window, QWidget *toolPanel, QLabel *messagePanel);

    TAdImage *PictureAdvert() const { return m_picture; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreatePictureAdvert(QWidget *toolPanel);
    void StartMessageLine();
    void Timer1Timer();

    QWidget *m_window;
    QLabel *m_messagePanel;
    TAdImage *m_picture = nullptr;
    TAdTextLink *m_messageLine = nullptr;
    QTimer *Timer1;
    bool m_shown = false;
};
