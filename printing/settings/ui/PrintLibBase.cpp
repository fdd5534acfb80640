#include "PrintLibBase.h"

#include "unt_HelpControl.h"
#include "unt_ShareFunc.h"

TfrmPrintLibBase::TfrmPrintLibBase(QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("frmPrintLibBase"));
    ApplyLook(this);
}

void TfrmPrintLibBase::ApplyLook(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("A"));
    window->resize(415, 239);
    window->setFont(LibraryFont());
}

QFont TfrmPrintLibBase::LibraryFont()
{
    QFont f = TfrmBase::WindowFont();
    f.setPixelSize(12);
    return f;
}

void TfrmPrintLibBase::ShowInfo(const QString &text)
{
    TShareFunc::ShowInfo(text, this);
}

int TfrmPrintLibBase::HelpTopicNumber(int n)
{
    return n >= 100 ? n : 101;
}

QString TfrmPrintLibBase::HelpTopicFile(int n)
{
    return QString::number(n) + QStringLiteral(".html");
}

QString TfrmPrintLibBase::HelpFolder()
{
    return TShareFunc::AppPathFile(QStringLiteral("help/lbprinter"));
}

void TfrmPrintLibBase::ShowChmTopic(int n)
{
    const QString url = HelpPageUrl(HelpFolder(), HelpTopicFile(HelpTopicNumber(n)), HelpTopicFile(101));
    if (!url.isEmpty())
        TShareFunc::OpenDocument(url);
}

void TfrmPrintLibBase::btnHelpBaseClick()
{
    const QObject *control = sender();
    ShowChmTopic(control ? control->property("tag").toInt() : 0);
}
