#pragma once
// The shared look of every window: one application style sheet (frames of the edit controls,
// group captions, menus). Created before the first window; the printing library makes its own.

#include <QObject>
#include <QString>

class TdtmdlSkin : public QObject
{
    Q_OBJECT
public:
    // Applies the look to the running application.
    explicit TdtmdlSkin(QObject *parent = nullptr);

    static QString StyleSheet();
};
