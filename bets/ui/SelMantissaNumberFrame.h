#pragma once
// The tail-digit frame: one digit selector per bet position, captioned "第1位", "第2位" ... from the
// top; its text is each position's digits joined with ",", "#" for a position without digits
// ("13,#,579").

#include "ChipBaseFrame.h"

#include <QList>
#include <QString>

class TFramSelNum;

class TfraSelMantissa : public TfraBase
{
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
public:
    explicit TfraSelMantissa(QWidget *parent = nullptr);

    int Number() const { return m_number; }
    // Replaces every position by Value new, empty ones (the embedding window passes the numbers per
    // bet of the current lottery).
    void SetNumber(int value);
    // The shown positions' digits in order, "#" for none, joined with ",".
    QString GetPattern() const;
    // With commas one piece per position, else one character per position; "#" empties a position,
    // positions beyond the text keep their digits.
    void SetPattern(const QString &text);
    // All: every digit on every position; otherwise every position inverted.
    void SelectAllPositions(bool all);

    QList<TFramSelNum *> Positions;

private:
    int m_number = 0;
};
