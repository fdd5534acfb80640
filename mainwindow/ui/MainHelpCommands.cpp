#include "MainHelpCommands.h"

#include "AboutForm.h"
#include "CommandGuard.h"
#include "FeedbackForm.h"
#include "MainBaseForm.h"
#include "OtherSoftForm.h"
#include "ProductInfo.h"
#include "unt_HelpControl.h"

#include <QApplication>
#include <QWidget>

namespace {

// Help numbers of controls are kept in this property; 101 is the main window's topic.
const char *const kHelpContext = "HelpContext";
constexpr int kMainHelpTopic = 101;

} // namespace

TMainHelpCommands::TMainHelpCommands(TfrmMainBase *window)
    : QObject(window),
      m_window(window)
{
    setObjectName(QStringLiteral("HelpCommands"));
    WireCommand(window, QStringLiteral("actHelp"), [this] { actHelpExecute(); });
    WireCommand(window, QStringLiteral("actFeedback"), [this] { actFeedbackExecute(); });
    WireCommand(window, QStringLiteral("actAbout"), [this] { actAboutExecute(); });
    WireCommand(window, QStringLiteral("actOtherSoft"), [this] { actOtherSoftExecute(); });
}

void TMainHelpCommands::actHelpExecute()
{
    int topic = 0;
    if (const QWidget *focus = QApplication::focusWidget())
        topic = focus->property(kHelpContext).toInt();
    THelpFun::ShowTopic(topic >= 100 ? topic : kMainHelpTopic);
}

void TMainHelpCommands::actFeedbackExecute()
{
    TqzfmFeedback form(m_window);
    form.exec();
}

void TMainHelpCommands::actAboutExecute()
{
    TfrmAbout form(m_window);
    form.SetReleaseDate(ProductInfo::VersionDate());
    form.exec();
}

void TMainHelpCommands::actOtherSoftExecute()
{
    TfmqzSoft form(m_window);
    form.exec();
}
