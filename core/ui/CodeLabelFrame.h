#pragma once
// The grid of number labels 01..60, ten a row, that the number frames pick on (the program's and
// the printing library's): which numbers are shown, enabled and picked, the pick limit with its
// message, a typed number, and the selection read and written as a code text ("01 05 12")
// through the bets core's code-text routines. Each frame adds its own controls below the grid.

#include <QColor>
#include <QFrame>

#include <array>

class QLineEdit;
class QVBoxLayout;
class TCodeLabel;

class TCodeLabelFrame : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kCodes = 60;

    explicit TCodeLabelFrame(QWidget *parent = nullptr);

    // Label i is shown exactly when First <= i <= Last.
    void ShowRange(int first, int last);
    // Every enabled label picked (Flag), or every label dropped; visibility does not matter.
    void SelectAll(bool flag);
    // Number N (1..60) picked when Flag and its label is enabled, else dropped.
    void SelectCode(int n, bool flag);
    void EnableAll(bool flag);
    void EnableCode(int n, bool flag);
    // The numbers of the code text get Flag, all others the opposite (only the listed numbers
    // enabled, or only they disabled).
    void EnableCodes(const QString &text, bool flag);
    // The shown, enabled and picked numbers, ascending, two digits each, one blank between.
    QString GetCodeText() const;
    int SelectedCount() const;
    // Drops every pick, then picks the enabled numbers of the text's digits read two at a time
    // (a last single digit ignored): "01 05 12", "010512" and "01,05,12" pick the same numbers.
    bool SetCodeText(const QString &text);
    static QString DigitsOnly(const QString &text);
    static bool IsValidCode(int n);

    bool IsPicked(int n) const;
    // Shown and enabled: a number the user can pick.
    bool IsOffered(int n) const;
    // How many numbers a click may pick.
    int MaxPick = kCodes;
    QColor SelectedColor;
    QColor NormalColor;

protected:
    // The pick limit and the colours set, and the labels entered by their names ("lblCode" +
    // number).
    void BindLabels();
    // The frame's own controls go here, below the grid.
    QVBoxLayout *RootLayout() const { return m_root; }
    // Once Edit holds two characters: a number there is picked; the edit is emptied either way
    // and keeps the focus.
    void PickTypedCode(QLineEdit *edit);

private:
    void LabelClick(int n);

    std::array<TCodeLabel *, kCodes + 1> m_labels{};
    QVBoxLayout *m_root = nullptr;
};
