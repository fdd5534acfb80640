#pragma once
// The number-selection frame: a grid of number labels 01..60 of which the current lottery's zone
// shows its range. A number is picked by clicking its label, typing it, entering a list, drawing
// a random set or taking the smart pick; the selection reads and writes as a code text ("01 05 12").

#include "CodeLabelFrame.h"

#include <QStringList>

class QLineEdit;
class QPushButton;
struct TLotBaseRule;

class TfraChipCode : public TCodeLabelFrame
{
    Q_OBJECT
public:
    explicit TfraChipCode(QWidget *parent = nullptr);

    // Labels entered by their names ("lblCode" + number), then the current lottery's range shown.
    virtual void InitLabels();
    using TCodeLabelFrame::ShowRange;
    // Label i is shown exactly when Rule.CodeMin <= i <= Rule.CodeMax.
    void ShowRange(const TLotBaseRule &rule);
    void ClearSelection() { SelectAll(false); }
    void SetAllEnabled(bool flag) { EnableAll(flag); }
    // A typed number list ("01,03 06", "010306"; blanks, ",", "-", "_" and "+" separate): the
    // two-digit numbers of Min..Max as a code text; what is not such a number goes to Foreign,
    // as typed (a run of digits is read two at a time; a last single digit is not a number).
    static QString NumbersOfInput(const QString &text, int min, int max, QStringList &foreign);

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
};
