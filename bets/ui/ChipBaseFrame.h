#pragma once
// Base frames of the bet-entry frames: TfraBase carries the program's window font; TfraChipBase
// adds a name, an optional control that mirrors the frame's text, and a change callback.

#include <QFrame>
#include <QPointer>

#include <functional>

class TfraBase : public QFrame
{
    Q_OBJECT
public:
    explicit TfraBase(QWidget *parent = nullptr);
};

class TfraChipBase : public TfraBase
{
    Q_OBJECT
public:
    using TNotify = std::function<void()>;

    explicit TfraChipBase(QWidget *parent = nullptr);

    QString Name;
    QPointer<QWidget> BoundControl; // its "text" property shows GetDisplayText
    TNotify OnChange;

    // The bound control shows the frame's text; then OnChange runs.
    virtual void SignalChange();
    // No bound control, no callback, the name given.
    virtual void Bind(const QString &name);
    virtual void SetText(const QString &text) = 0;
    virtual QString GetText() const = 0;
    virtual QString GetDisplayText() const { return GetText(); }
    virtual void SetOnChange(TNotify callback) { OnChange = std::move(callback); }
};
