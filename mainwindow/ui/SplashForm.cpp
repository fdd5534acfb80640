/*
 * Builds a frameless, always-on-top splash widget of fixed size that shows one picture, centres
 * itself on the primary screen and closes itself when a single-shot timer fires. The constructor
 * sets up the label and timer, positions the window, then calls FormCreate to load the picture.
 * Timer1Timer closes the window, and WA_DeleteOnClose makes that close delete it.
 */
#include "SplashForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "DbIni.h"
#include "IniUtils.h"
#include "qzDb.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing deletes the widget, so a holder of its pointer must not use it once the timer has
    // fired.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(510, 262);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    layout->addWidget(Image1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    Timer1->start();

    // The window is centred on the primary screen's available area; with no screen it keeps its
    // default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    FormCreate();
}

void TfrmSplash::FormCreate()
{
    QImage picture;
    const QString file = TShareFunc::AppPathFile(QStringLiteral("soft/splash.jpg"));
    if (QFileInfo(file).isFile())
        picture.load(file);
    // The settings database is tried only when the file gave no picture, so a loadable
    // soft/splash.jpg takes precedence.
    if (picture.isNull() && SettingsDB) {
        if (TDBIniFile *sys = SettingsDB->SysIni())
            TryReadIniPicture(*sys, QStringLiteral("image"), QStringLiteral("splash.jpg"), picture);
    }
    // With no picture from either source, the label stays empty.
    if (!picture.isNull())
        Image1->setPixmap(QPixmap::fromImage(picture));
}

void TfrmSplash::Timer1Timer()
{
    close();
}
