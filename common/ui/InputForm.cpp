/*
 * TfrmInput is a modal box that takes one line of bet numbers. Each key pressed in its edit goes
 * first to eventFilter, which turns the key into one character and asks FilterKey what to do with
 * it. GetValue returns the text after SplitTwoDigits has run on it. m_cancelled is set to true
 * each time the box is shown, and only the OK button's handler clears it, so Cancelled() after
 * exec tells whether OK ended the box. QueryText and QueryNumberText both build a throwaway box in
 * RunQueryBox, and the number form also clamps the start value and attaches a range validator.
 */
#include "InputForm.h"

#include "BaseForm.h"
#include "CommandGuard.h"
#include "NumericKeyFilter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

TfrmInput::TfrmInput(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("输入"));
    setFont(TfrmBase::WindowFont());
    resize(424, 148);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edtVal = new QLineEdit(this);
    edtVal->setObjectName(QStringLiteral("edtVal"));
    // The dialog sees the edit's key presses before the edit does; this is where FilterKey is
    // applied.
    edtVal->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // No button is an auto-default, so Enter in the edit is left to the key filter, which chooses
    // between typing a blank and pressing OK.
    btnOK->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    // The label covers rows 0 to 2 of column 0, the buttons stack beside it in column 1, and the
    // edit takes row 3 across both columns. Only column 0 stretches.
    grid->addWidget(lblInfo, 0, 0, 3, 1);
    grid->addWidget(btnOK, 0, 1);
    grid->addWidget(btnClose, 1, 1);
    grid->addWidget(edtVal, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    ConnectGuarded(btnOK, &QPushButton::clicked, this, [this] {
        // The flag is set before accept() so that it is already right when exec returns.
        m_cancelled = false;
        accept();
    });
    ConnectGuarded(btnClose, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        reject();
    });

    SetPrompt(QStringLiteral("请按数字格式输入投注复式，每个号码间无间隔或用逗号、空格或减号隔开，例如：\r\n"
                             "● 01 03 06 11 15 16 18 22 30\r\n● 010306111516182230\r\n"
                             "● 01,03,06,11,15,16,18,22,30\r\n\r\n提示：按回车键将生成一个空格。"));
}

void TfrmInput::SetPrompt(const QString &text)
{
    lblInfo->setText(text);
}

void TfrmInput::SetValue(const QString &text)
{
    edtVal->setText(text.trimmed());
    // The whole preset text is selected, so the first key typed replaces it.
    edtVal->selectAll();
}

QString TfrmInput::GetValue() const
{
    return SplitTwoDigits(edtVal->text());
}

QString TfrmInput::SplitTwoDigits(const QString &text)
{
    const QString t = text.trimmed();
    // Text that is already separated is returned as it stands, only trimmed. For example "01
    // 03,06" comes back unchanged.
    if (t.contains(u' ') || t.contains(u','))
        return t;
    // Only the first 502 characters take part.
    const QString head = t.left(502);
    QStringList pieces;
    for (qsizetype i = 0; i < head.size(); i += 2)
        pieces << head.mid(i, 2);
    return pieces.join(u' ');
}

TfrmInput::KeyAction TfrmInput::FilterKey(QChar ch, const QString &textBefore)
{
    // Enter types a blank, unless the text already ends in one, in which case it submits. So
    // pressing Enter twice after "01 03" gives "01 03 " and then OK.
    if (ch == u'\r' || ch == u'\n')
        return textBefore.endsWith(u' ') ? KeyAction::Submit : KeyAction::TypeBlank;
    if (ch == u' ' || ch == u',' || ch == u'-' || ch == u'_')
        return KeyAction::TypeBlank;
    // Character 8 is backspace. Digits and "+" are typed normally; every other character is
    // swallowed.
    if (ch == QChar(8) || (ch >= u'0' && ch <= u'9') || ch == u'+')
        return KeyAction::Type;
    return KeyAction::Swallow;
}

void TfrmInput::showEvent(QShowEvent *event)
{
    // The flag is reset on every show, so a box reused after an OK reports cancelled unless OK is
    // pressed again. Closing the box by Esc or the title bar also leaves it true.
    m_cancelled = true;
    QDialog::showEvent(event);
    m_fit(this, event);
    edtVal->setFocus();
}

bool TfrmInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edtVal || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Shortcuts (Ctrl+V and friends) and navigation keys are the edit's own.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QChar ch;
    // Return and Enter both become "\r", and Backspace becomes character 8. A single printable
    // character is taken as it is. Any other key, such as an arrow, Delete or Home, passes to the
    // edit.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        ch = u'\r';
    else if (key->key() == Qt::Key_Backspace)
        ch = QChar(8);
    else if (key->text().size() == 1 && key->text().at(0).unicode() >= 32)
        ch = key->text().at(0);
    else
        return false;
    // Returning false lets the edit handle the key. Returning true consumes it: TypeBlank puts a
    // blank at the cursor in place of the key, and Submit clicks OK, which clears m_cancelled and
    // accepts.
    switch (FilterKey(ch, edtVal->text())) {
    case KeyAction::Type:
        return false;
    case KeyAction::TypeBlank:
        edtVal->insert(QStringLiteral(" "));
        return true;
    case KeyAction::Submit:
        btnOK->click();
        return true;
    case KeyAction::Swallow:
        return true;
    }
    return true;
}

namespace {

// The box of QueryText; a number field when Range is given (bottom, top).
bool RunQueryBox(const QString &caption, const QString &prompt, QString &value, QWidget *parent,
                 const std::optional<std::pair<qint64, qint64>> &range)
{
    // The box lives on the stack and owns its children, so the edit's text has to be read before
    // the function returns.
    QDialog box(parent);
    box.setObjectName(QStringLiteral("frmQueryText"));
    box.setWindowTitle(caption);
    box.setFont(TfrmBase::WindowFont());
    auto *layout = new QVBoxLayout(&box);
    auto *label = new QLabel(prompt, &box);
    label->setWordWrap(true);
    auto *edit = new QLineEdit(value, &box);
    edit->setObjectName(QStringLiteral("edtQuery"));
    edit->setMaxLength(255);
    if (range)
        SetNumberRange(edit, range->first, range->second);
    edit->selectAll();
    auto *buttons = new QDialogButtonBox(&box);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    const QFontMetrics fm(box.font());
    // The width is 45 average characters (180 / 4); the height is what the layout asks for.
    box.resize(fm.averageCharWidth() * 180 / 4, box.sizeHint().height());
    if (box.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    // A number left below the range when OK is pressed without leaving the field is raised, as on
    // leaving it.
    if (const QValidator *validator = edit->validator(); validator && !edit->hasAcceptableInput())
        validator->fixup(value);
    return true;
}

} // namespace

bool QueryText(const QString &caption, const QString &prompt, QString &value, QWidget *parent)
{
    return RunQueryBox(caption, prompt, value, parent, std::nullopt);
}

bool QueryNumberText(const QString &caption, const QString &prompt, QString &value, qint64 bottom, qint64 top,
                     QWidget *parent)
{
    bool ok = false;
    // The start value is clamped into the range: "150" with 1 to 99 becomes "99", " 7 " becomes
    // "7", and text that is not a number becomes empty.
    const qint64 start = value.trimmed().toLongLong(&ok);
    value = ok ? QString::number(std::clamp(start, bottom, top)) : QString();
    return RunQueryBox(caption, prompt, value, parent, std::pair{bottom, top});
}
