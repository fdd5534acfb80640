#pragma once
// The one-line bet-number input box, and QueryText, a plain box for one line of free text (or a
// whole number: QueryNumberText).

#include "WindowSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInput(QWidget *parent = nullptr);

    void SetPrompt(const QString &text);
    void SetValue(const QString &text);
    // The trimmed text; a run of digits without blank or "," is cut into two-digit numbers.
    QString GetValue() const;
    bool Cancelled() const { return m_cancelled; }

    // GetValue's rule on a text.
    static QString SplitTwoDigits(const QString &text);

    enum class KeyAction { Type, TypeBlank, Submit, Swallow };
    // The key filter of the edit: what a typed character does, given the text before it.
    static KeyAction FilterKey(QChar ch, const QString &textBefore);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblInfo;
    QLineEdit *edtVal;
    QPushButton *btnOK;
    QPushButton *btnClose;
    bool m_cancelled = true;
    WindowSettings::TFirstShowFit m_fit;
};

// True and Value set to the typed text when OK is pressed; false and Value untouched otherwise.
bool QueryText(const QString &caption, const QString &prompt, QString &value, QWidget *parent = nullptr);
// The same box for a whole number from Bottom to Top: its field takes what a number field takes
// (SetNumberRange), starting from Value brought into the range, and a number below Bottom comes
// back as Bottom. An empty field comes back empty.
bool QueryNumberText(const QString &caption, const QString &prompt, QString &value, qint64 bottom, qint64 top,
                     QWidget *parent = nullptr);
