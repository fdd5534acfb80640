#pragma once
// Number fields: the key filter for an edit (digits, backspace and one decimal point), and the
// validator that keeps a whole-number edit within its range.

#include <QValidator>

class QLineEdit;

void InstallNumericKeyFilter(QLineEdit *edit);

// Whole numbers from Bottom (0 or more) to Top: nothing but digits can be typed, nor a number
// above Top; an empty field may stay empty, and a number left below Bottom is raised to it when
// the user leaves the field.
class TNumberRangeValidator : public QValidator
{
    Q_OBJECT
public:
    TNumberRangeValidator(qint64 bottom, qint64 top, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    qint64 m_bottom;
    qint64 m_top;
};

// The edit takes whole numbers from Bottom to Top only.
void SetNumberRange(QLineEdit *edit, qint64 bottom, qint64 top);
