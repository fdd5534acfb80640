#pragma once
// The digit selector: ten digit panels 0..9, an edit holding the chosen digits run together
// ("13579") and a list of presets. The edit's text is the choice; the panels show it in the
// highlight colour.

#include "ChipBaseFrame.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRandomGenerator;
class TCodeLabel;

class TFramSelNum : public TfraBase
{
    Q_OBJECT
public:
    explicit TFramSelNum(QWidget *parent = nullptr);

    // The colour of a chosen digit's panel (fuchsia); others show the button face.
    static QColor HighlightColor() { return QColor(255, 0, 255); }

    // The edit "edt_Select" + Prefix receives the preset's digits, read from the panels named
    // Prefix + digit; only the invert preset keeps the edit until it has read the panels.
    void ApplyPreset(const QString &prefix, int index);
    void SetDigits(const QString &text);
    QString GetDigits() const;
    void SetCaption(const QString &text);
    // Panels Prefix + digit highlighted for the digits of Digits, the others not.
    void Recolour(const QString &prefix, QStringView digits);
    void AddDigit(QLineEdit *edit, QChar digit);
    void RemoveDigit(QLineEdit *edit, QChar digit);
    // Whether a typed character reaches the edit: backspace, or a digit it does not hold yet.
    bool FilterKey(QChar key) const;
    bool IsHighlighted(int digit) const;
    // The random preset draws from Random instead of the global generator (tests).
    void SetRandomGenerator(QRandomGenerator *random) { m_random = random; }

    // Adding a digit keeps the edit sorted without repeats.
    bool SortNumber = false;

    QPushButton *btnStat = nullptr;
    QLabel *labCaption = nullptr;
    std::array<TCodeLabel *, 10> Panels{};
    QComboBox *lstNumSel = nullptr;
    QLineEdit *edt_SelectNum = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PanelClick(int digit);
    TCodeLabel *Panel(const QString &prefix, int digit) const;
    QLineEdit *Edit(const QString &prefix) const;

    QColor m_normal;
    QRandomGenerator *m_random = nullptr;
};
