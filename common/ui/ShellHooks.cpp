#include "ShellHooks.h"

#include "ProductInfo.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

namespace {

// The window a box belongs to: the given one, else the active one, but never the splash. The
// splash closes itself on a timer and would take a box it owned along while the box waits for
// the user (a question at start, before the main window exists).
QWidget *BoxOwner(QWidget *owner)
{
    QWidget *window = owner ? owner : QApplication::activeWindow();
    return window && window->window()->windowType() == Qt::SplashScreen ? nullptr : window;
}

int ShowBox(TMsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton,
            const QStringList &buttonTexts, QWidget *owner)
{
    QMessageBox box(BoxOwner(owner));
    box.setWindowTitle(caption.isEmpty() ? ProductInfo::Title() : caption);
    box.setText(text);
    // Paths and messages can be copied out of the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    switch (kind) {
    case TMsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgKind::Question: box.setIcon(QMessageBox::Question); break;
    case TMsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    struct Btn { int id; QMessageBox::StandardButton button; };
    QList<Btn> set;
    if (buttons == MB_YESNO)
        set = {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    else if (buttons == MB_YESNOCANCEL)
        set = {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    else
        set = {{IDOK, QMessageBox::Ok}};
    QMessageBox::StandardButtons all;
    for (const Btn &b : set)
        all |= b.button;
    box.setStandardButtons(all);
    for (qsizetype i = 0; i < set.size(); ++i) {
        if (i < buttonTexts.size())
            box.button(set[i].button)->setText(buttonTexts[i]);
        if (set[i].id == defaultButton)
            box.setDefaultButton(set[i].button);
    }
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn &b : set) {
        if (b.button == clicked)
            return b.id;
    }
    return buttons == MB_OK ? IDOK : IDCANCEL;
}

// A tip with its check box, unticked at first; whether the user ticked it.
bool ShowTipBox(const QString &title, const QString &text, const QString &checkText)
{
    QMessageBox box(BoxOwner(nullptr));
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    auto *check = new QCheckBox(checkText, &box);
    check->setObjectName(QStringLiteral("chkRemember"));
    box.setCheckBox(check);
    box.exec();
    return check->isChecked();
}

// Qt's own texts (the standard buttons of the message boxes, the file dialogs) in Chinese, like
// every text of the program, whatever the desktop's language: the translations of the system's Qt.
void InstallQtTranslations()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->findChild<QTranslator *>(QStringLiteral("QtChinese")))
        return;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("QtChinese"));
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // without the translations Qt's own texts stay English
}

} // namespace

void InstallDesktopShellHooks()
{
    InstallQtTranslations();
    TShareFunc::SetMessageBoxHandler(ShowBox);
    TShareFunc::SetTipHandler(ShowTipBox);
    TShareFunc::SetUrlOpener([](const QString &url) { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); });
}
