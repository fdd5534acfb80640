#pragma once
// A scrolled panel of controls. Its combo and spin boxes take the mouse wheel only while they have
// the focus (the desktop's convention): a wheel turned over one of them while the pointer passes
// scrolls the panel and never changes a value the user did not mean to touch. A click or Tab
// gives them the focus as before.

#include <QScrollArea>

class TScrollPanel : public QScrollArea
{
    Q_OBJECT
public:
    // Resizable content, no frame.
    explicit TScrollPanel(QWidget *parent = nullptr);

    // The scroll panel Widget sits in, or null.
    static TScrollPanel *Around(const QWidget *widget);

    // As low as its vertical bar allows: a panel on a low screen scrolls up and down, and gives no
    // height to a bar for scrolling sideways, which Qt would keep below it whether or not one shows.
    QSize minimumSizeHint() const override;
};
