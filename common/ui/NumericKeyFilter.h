#pragma once
// Installs the number-field key filter on an edit: digits, backspace and one decimal point.

class QLineEdit;

void InstallNumericKeyFilter(QLineEdit *edit);
