/*
 * TfmqzSoft builds a window of program tiles. LoadSoftList keeps only the entries whose SoftAction
 * is not None and stores id, name, action and target in four parallel lists that share indexes.
 * BuildPanels makes one fixed-size tile per name, and each tile's button carries that index in its
 * "index" property. The constructor then relabels the buttons by action, so the three calls must
 * run in this order. btn1Click reads the index back and either opens the target or runs the
 * installed program.
 */
#include "OtherSoftForm.h"

#include "CommandGuard.h"
#include "FlowLayout.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kDownloadCaption = QStringLiteral("下载软件");
const QString kOpenCaption = QStringLiteral("打开软件");
const QString kSiteCaption = QStringLiteral("打开网站");

} // namespace

TfmqzSoft::TfmqzSoft(QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName(QStringLiteral("fmqzSoft"));
    setWindowTitle(QStringLiteral("澜岳其他软件下载"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    rzflwpnl1 = new QWidget;
    rzflwpnl1->setObjectName(QStringLiteral("rzflwpnl1"));
    // The flow layout sets itself on the panel; BuildPanels adds tiles through
    // rzflwpnl1->layout(), which relies on it.
    new TFlowLayout(rzflwpnl1);
    root->addWidget(rzflwpnl1);

    LoadSoftList();
    BuildPanels();
    // m_buttons has one entry per name and the names one per id, so i indexes the same entry in
    // every list. A download entry keeps the download caption.
    for (int i = 0; i < m_ids.size(); ++i) {
        QPushButton *button = m_buttons[i];
        if (m_actions[i] == TSoftAction::OpenSite) {
            button->setText(kSiteCaption);
            button->setToolTip(WebSiteSoftId());
        } else if (m_actions[i] == TSoftAction::RunInstalled) {
            button->setText(kOpenCaption);
            button->setToolTip(m_targets[i]);
        }
    }
    if (m_ids.isEmpty()) {
        // Without the web site nothing can be downloaded, and nothing of the maker's is installed.
        auto *note = new QLabel(HostNotSetText(QStringLiteral("尚未设置澜岳网站的地址，没有可以打开或下载的软件。"),
                                               QStringLiteral("WebSite")));
        note->setObjectName(QStringLiteral("lblNoSoft"));
        note->setWordWrap(true);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        note->setContentsMargins(12, 12, 12, 12);
        root->addWidget(note);
        // The window keeps its 604 width and grows in height only as far as the note needs.
        resize(604, std::max(height(), root->hasHeightForWidth() ? root->heightForWidth(604) : root->sizeHint().height()));
    }
}

void TfmqzSoft::LoadSoftList()
{
    // The global loader is named with :: because this member has the same name.
    for (const TSoftEntry &entry : ::LoadSoftList()) {
        QString target;
        const TSoftAction action = SoftAction(entry.Id, target);
        if (action == TSoftAction::None)
            continue;
        m_ids.append(entry.Id);
        m_names.append(entry.Name);
        m_actions.append(action);
        m_targets.append(target);
    }
    // The height is worked out from the number of tiles kept.
    resize(604, SoftWindowHeight(static_cast<int>(m_ids.size())));
}

void TfmqzSoft::BuildPanels()
{
    for (int i = 0; i < m_names.size(); ++i) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("pnlSoft%1").arg(i));
        tile->setFixedSize(200, 89);
        auto *name = new QLabel(m_names[i], tile);
        QFont font = name->font();
        font.setPointSize(16);
        name->setFont(font);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setGeometry(0, 10, 200, 40);
        auto *button = new QPushButton(kDownloadCaption, tile);
        button->setObjectName(QStringLiteral("btnSoft%1").arg(i));
        // btn1Click finds the entry through this property.
        button->setProperty("index", i);
        button->move(56, 56);
        button->setFlat(false);
        ConnectGuarded(button, &QPushButton::clicked, this, [this, button] { btn1Click(button); });
        auto *line = new QFrame(tile);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, 87, 200, 2);
        rzflwpnl1->layout()->addWidget(tile);
        m_buttons.append(button);
    }
}

void TfmqzSoft::btn1Click(QPushButton *button)
{
    const int index = button->property("index").toInt();
    // A button whose index falls outside the lists does nothing.
    if (index < 0 || index >= m_actions.size())
        return;
    const QString &target = m_targets[index];
    if (m_actions[index] != TSoftAction::RunInstalled) {
        // The web site or a download address: nothing downloaded is run here, the page opens in
        // the desktop's browser.
        TShareFunc::OpenDocument(target);
        return;
    }
    // If the installed program cannot be started, a warning names its path.
    if (!RunInstalled(target))
        TShareFunc::ShowWarning(QStringLiteral("对不起，无法启动下面的程序：\r\n\r\n") + target, this);
}
