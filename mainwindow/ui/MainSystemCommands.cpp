#include "MainSystemCommands.h"

#include "BaseConfigForm.h"
#include "CommandGuard.h"
#include "MainBaseForm.h"
#include "MainSetup.h"
#include "StatSetForm.h"
#include "ga.h"

#include <QAction>

namespace {

// The programs behind "记事本" and "计算器": the first of these that the desktop has.
const QStringList kTextEditors = {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                                  QStringLiteral("kate"), QStringLiteral("kwrite"), QStringLiteral("mousepad"),
                                  QStringLiteral("pluma"), QStringLiteral("xed"), QStringLiteral("featherpad"),
                                  QStringLiteral("leafpad")};
const QStringList kCalculators = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                                  QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};

} // namespace

TMainSystemCommands::TMainSystemCommands(TfrmMainBase *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("SystemCommands"));
    WireCommand(window, QStringLiteral("actConfig"), [this] { actConfigExecute(); });
    WireCommand(window, QStringLiteral("actStatSettings"), [this] { N57Click(); });
    for (auto [name, candidates] : {std::pair{"actNotepad", &kTextEditors}, std::pair{"actCalc", &kCalculators}}) {
        QAction *action = window->Action(QString::fromLatin1(name));
        const QString program = FindDesktopProgram(*candidates);
        if (program.isEmpty())
            continue;
        action->setStatusTip(program);
        action->setToolTip(program);
        WireCommand(action, [program] { ShellRun(program, QString(), false); });
    }
}

void TMainSystemCommands::actConfigExecute()
{
    TfrmBaseConfig config(m_window);
    config.exec();
}

void TMainSystemCommands::N57Click()
{
    TfrmStatSet settings(m_window);
    settings.exec();
}
