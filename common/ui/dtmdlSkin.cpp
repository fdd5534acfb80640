#include "dtmdlSkin.h"

#include "AppGlobals.h"

#include <QApplication>

TdtmdlSkin *dtmdlSkin = nullptr;

TdtmdlSkin::TdtmdlSkin(QObject *parent)
    : QObject(parent)
{
    // Setting the sheet again restyles every window of the program for nothing: the printing
    // library makes its own module in a host that already has the look.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app && app->styleSheet() != StyleSheet())
        app->setStyleSheet(StyleSheet());
}

QString TdtmdlSkin::StyleSheet()
{
    // Flat one-pixel frames that light up on hover and focus; small group captions; a plain menu
    // highlight, which the current item of a drop-down list shares (the frame rule of the list
    // views would otherwise draw it as an empty white box). A menu item takes no border: with one,
    // the sheet lays every item out itself, without the margins and the room of the key column,
    // and a menu's widest key ("Ctrl+Alt+R") ends cut at its right edge. A framed drop-down list
    // keeps room for its arrow beside its text, or a narrow one ("4" of 0..7) shows nothing.
    // Tahoma where it exists, else a CJK font of the desktop.
    return QStringLiteral(R"(
QLineEdit, QComboBox, QAbstractSpinBox, QDateTimeEdit, QPlainTextEdit, QTextEdit, QListView, QTreeView, QTableView {
    border: 1px solid #8a9ab0;
    background: #ffffff;
}
QComboBox {
    padding: 1px 18px 1px 3px;
}
QLineEdit:hover, QComboBox:hover, QAbstractSpinBox:hover, QPlainTextEdit:hover, QTextEdit:hover {
    border-color: #4a78b0;
}
QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QPlainTextEdit:focus, QTextEdit:focus {
    border-color: #1c5fb8;
}
QLineEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled {
    background: #f0f0f0;
    color: #808080;
}
QGroupBox {
    font-family: "Tahoma", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif;
    font-size: 8pt;
}
QMenu::item:selected, QComboBox::item:selected {
    background: #cfe0f5;
    color: #000000;
}
QComboBox::item:selected {
    border: none;
}
)");
}
