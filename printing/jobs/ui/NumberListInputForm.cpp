/*
 * A tool dialog for a memo text and a font size. The memo's length is counted in GBK bytes of its
 * CR LF form, and a label shows how many of MaxTextBytes remain. A slider sets the font size of a
 * preview label. Edit loads both values from the User section of the settings, runs the dialog
 * modally, and writes them back only when it is accepted.
 */
#include "NumberListInputForm.h"

#include "DbUserIni.h"
#include "TextCodec.h"
#include "ui_NumberListInputForm.h"

#include <QPushButton>
#include <QTextCursor>

namespace {
const QString kUser = QStringLiteral("User");
}

TfmInput::TfmInput(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmInput>())
{
    // The widgets exist only after setupUi, so every connect below has to follow it.
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmInput"));
    setWindowFlag(Qt::Tool);
    connect(ui->mmo1, &QPlainTextEdit::textChanged, this, &TfmInput::mmo1Change);
    connect(ui->rztrckbr1, &QSlider::valueChanged, this, &TfmInput::rztrckbr1Change);
    connect(ui->btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfmInput::~TfmInput() = default;

QString TfmInput::Text() const
{
    // Converts LF to CR LF, so each line break counts two bytes in the limit. For example,
    // "ab\ncd" becomes "ab\r\ncd", which is 6 bytes.
    return ui->mmo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TfmInput::SetText(const QString &text)
{
    QString plain = text;
    // Works on a copy, because QString::replace changes the string in place and text is const.
    ui->mmo1->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

int TfmInput::FontSize() const
{
    return ui->rztrckbr1->value();
}

void TfmInput::SetFontSize(int size)
{
    ui->rztrckbr1->setValue(size);
}

void TfmInput::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Refreshes both labels when the dialog is shown. Edit skips SetText for an empty value, and
    // setting an unchanged slider value emits no valueChanged, so without these calls the labels
    // could be stale.
    mmo1Change();
    rztrckbr1Change();
}

void TfmInput::mmo1Change()
{
    // The limit counts the bytes the text takes in the printed GBK form: text typed or pasted
    // beyond it is taken off the end.
    QString text = Text();
    int bytes = static_cast<int>(TextCodec::EncodeGbk(text).size());
    if (bytes > MaxTextBytes) {
        while (!text.isEmpty() && bytes > MaxTextBytes) {
            // Drops a trailing CR LF or a surrogate pair whole. This keeps a lone "\r" or half a
            // character from being left at the end.
            text.chop(text.endsWith(QStringLiteral("\r\n")) || text.back().isLowSurrogate() ? 2 : 1);
            bytes = static_cast<int>(TextCodec::EncodeGbk(text).size());
        }
        // Blocks textChanged so that SetText does not call this method again.
        const QSignalBlocker block(ui->mmo1);
        SetText(text);
        // Moves the cursor to the end, because setPlainText has moved it.
        ui->mmo1->moveCursor(QTextCursor::End);
    }
    // With "ab\ncd" (6 bytes), the label shows 194.
    ui->lbl1->setText(QStringLiteral("还可输入%1字").arg(MaxTextBytes - bytes));
}

void TfmInput::rztrckbr1Change()
{
    QFont font = ui->lbl2->font();
    font.setPointSize(ui->rztrckbr1->value());
    ui->lbl2->setFont(font);
    ui->lbl2->setText(QString::number(ui->rztrckbr1->value()) + QStringLiteral(".0,0,0,0,0,0,0,3,1,0,0,0,0,013"));
}

void TfmInput::Edit(QWidget *parent, TDbUserIniFile &windowSettings)
{
    TfmInput dialog(parent);
    const QString ads = windowSettings.ReadString(kUser, QStringLiteral("ads"), QString());
    if (!ads.isEmpty())
        dialog.SetText(ads);
    // The font size defaults to 9 when the setting is missing.
    dialog.SetFontSize(windowSettings.ReadInteger(kUser, QStringLiteral("code.font.size"), 9));
    // On reject, the settings are left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    windowSettings.WriteString(kUser, QStringLiteral("ads"), dialog.Text());
    windowSettings.WriteInteger(kUser, QStringLiteral("code.font.size"), dialog.FontSize());
}
