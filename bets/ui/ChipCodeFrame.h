#pragma once
// The number-selection frame: a grid of number labels 01..60 of which the current lottery's zone
// shows its range. A number is picked by clicking its label, typing it, entering a list, drawing
// a random set or taking the smart pick; the selection reads and writes as a code text ("01 05 12").

#include "CPBaseFunc.h"
#include "ClickLabel.h"

#include <QColor>
#include <QFrame>
#include <QLabel>

#include <array>

class QLineEdit;
class QPushButton;
struct TLotBaseRule;

class TfraChipCode : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kCodes = 60;

    explicit TfraChipCode(QWidget *parent = nullptr);

    // Labels entered by their names ("lblCode" + number), then the current lottery's range shown.
    virtual void InitLabels();
    // Label i is shown exactly when Rule.CodeMin <= i <= Rule.CodeMax.
    void ShowRange(const TLotBaseRule &rule);
    // Every enabled label picked (Flag) or every label dropped; visibility does not matter.
    void SelectAll(bool flag);
    void ClearSelection() { SelectAll(false); }
    // Number N (1..60) picked when Flag and its label is enabled, else dropped.
    void SelectCode(int n, bool flag);
    void SetAllEnabled(bool flag);
    void SetCodeEnabled(int n, bool flag);
    // Only the numbers of the code text enabled (Flag), or only they disabled (not Flag).
    void EnableCodes(const QString &text, bool flag);
    // The shown, enabled and picked numbers, ascending, two digits each, one blank between.
    QString GetCodeText() const;
    int SelectedCount() const;
    // Picks the numbers of the text's digits read two at a time (a last single digit ignored);
    // "01 05 12", "010512" and "01,05,12" pick the same numbers.
    bool SetCodeText(const QString &text);
    static QString DigitsOnly(const QString &text) { return TCPBaseFunc::DigitsOnly(text); }
    // A typed number list ("01,03 06", "010306"; blanks, ",", "-", "_" and "+" separate): the
    // two-digit numbers of Min..Max as a code text; what is not such a number goes to Foreign,
    // as typed (a run of digits is read two at a time; a last single digit is not a number).
    static QString NumbersOfInput(const QString &text, int min, int max, QStringList &foreign);
    static bool IsValidCode(int n) { return TCPBaseFunc::IsValidCode(n); }

    bool IsPicked(int n) const;
    int MaxPick = kCodes;
    QColor SelectedColor;
    QColor NormalColor;

    QPushButton *btnInput310 = nullptr;
    QLineEdit *edtBallInput = nullptr;
    QPushButton *btnRandomBall = nullptr;
    QPushButton *btnClearBall = nullptr;
    QPushButton *btnSmartChip = nullptr;

public Q_SLOTS:
    void btnInput310Click();
    void btnRandomBallClick();
    // The smart-pick window; its picked numbers are selected when it closes with OK.
    void btnSmartChipClick();

private:
    void LabelClick(int n);
    void edtBallInputChange();
    void SetColor(QLabel *label, const QColor &color);

    std::array<QLabel *, kCodes + 1> Labels{};
};
