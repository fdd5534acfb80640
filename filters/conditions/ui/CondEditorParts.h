#pragma once
// Parts several condition windows build alike in their line editors: the "[过滤操作]" choice of
// keeping or removing, number A of a relation line and a number frame over zone A.

#include <QString>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class TfraChipCode;

namespace CondEditorParts {

// A radio button with its object name.
QRadioButton *NewRadio(const QString &text, const char *name, QWidget *parent);
// Appends the box "[过滤操作]" holding the two choices side by side in that order, the first
// checked.
QGroupBox *AddOperationBox(QRadioButton *first, QRadioButton *second, QVBoxLayout *layout, QWidget *panel);
// Appends "号 码 A ：" with the list cbxCodeA of zone A's numbers in two digits, the first selected.
QComboBox *AddCodeABox(QVBoxLayout *layout, QWidget *panel);
// Appends a box titled Title with the number frame fraChipCode1 over zone A.
TfraChipCode *AddCodeFrame(const QString &title, QVBoxLayout *layout, QWidget *panel);

} // namespace CondEditorParts
