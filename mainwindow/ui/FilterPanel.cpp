#include "FilterPanel.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "CommFilterBase.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "ScrollPanel.h"
#include "WindowSettings.h"
#include "frmCommFltBase.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kPluginSeparator = QStringLiteral("&_&");
constexpr int kTotalListBase = 50; // 0 .. 49 + plug-in rows

// The tab pages of panel ②.
enum { tabCommon = 0, tabAdvancedA = 1, tabAdvancedB = 2, tabPlugins = 3 };

int NumberOf(const QComboBox *box)
{
    return box->currentText().toInt();
}

} // namespace

TFilterPanel::TFilterPanel(QTabWidget *pageFilter, QCheckBox *chkTotalErr, QComboBox *cbxTotalErr1,
                           QComboBox *cbxTotalErr2, TfrmCommFltBase *commFrame, TCodeSource codeSource,
                           QWidget *owner)
    : QObject(owner),
      m_pages(pageFilter),
      m_chkTotalErr(chkTotalErr),
      m_cbxTotalErr1(cbxTotalErr1),
      m_cbxTotalErr2(cbxTotalErr2),
      m_frame(commFrame),
      m_codeSource(std::move(codeSource)),
      m_owner(owner)
{
    m_chkTotalErr->setEnabled(true);
    m_cbxTotalErr1->setEnabled(false);
    m_cbxTotalErr2->setEnabled(false);
    ConnectGuarded(m_chkTotalErr, &QCheckBox::toggled, this, &TFilterPanel::chkTotalErrClick);
}

QWidget *TFilterPanel::BuildRowTab(int tab, const QString &panelName, QWidget *&rowHost)
{
    QWidget *page = m_pages->widget(tab);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *scroll = new TScrollPanel;
    scroll->setObjectName(panelName);
    rowHost = new QWidget;
    auto *grid = new QGridLayout(rowHost);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    scroll->setWidget(rowHost);
    layout->addWidget(scroll, 1);

    // "全选" and "容错" of the tab.
    const int n = tab; // 1 高级A, 2 高级B, 3 过滤插件
    auto *buttons = new QHBoxLayout;
    auto *sel = new QPushButton(QStringLiteral("全选"));
    sel->setObjectName(QStringLiteral("btnSel%1").arg(n));
    auto *selErr = new QPushButton(QStringLiteral("容错"));
    selErr->setObjectName(QStringLiteral("btnSelErr%1").arg(n));
    buttons->addWidget(sel);
    buttons->addWidget(selErr);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    ConnectGuarded(sel, &QPushButton::clicked, this, [this, tab] { ToggleRowChecks(tab, false); });
    ConnectGuarded(selErr, &QPushButton::clicked, this, [this, tab] { ToggleRowChecks(tab, true); });
    return page;
}

void TFilterPanel::AddRowControls(TRow &row, QWidget *host, int line)
{
    auto *grid = static_cast<QGridLayout *>(host->layout());
    row.edt = new QLineEdit(host);
    row.edt->setReadOnly(true);
    row.edt->setEnabled(false);
    row.btn = new QToolButton(host);
    row.btn->setText(QStringLiteral("..."));
    row.err = new QCheckBox(QStringLiteral("容错"), host);
    row.err->setEnabled(false);
    grid->addWidget(row.chk, line, 0);
    grid->addWidget(row.edt, line, 1);
    grid->addWidget(row.btn, line, 2);
    grid->addWidget(row.err, line, 3);
}

void TFilterPanel::BindAdvancedFilters()
{
    if (!m_rows.empty())
        return;
    BuildRowTab(tabAdvancedA, QStringLiteral("scbSupFlt1"), m_advancedHosts[0]);
    BuildRowTab(tabAdvancedB, QStringLiteral("scbSupFlt2"), m_advancedHosts[1]);
    int lines[2] = {0, 0};
    m_rows.reserve(AdvancedRows().size());
    for (const TAdvancedRow &def : AdvancedRows()) {
        m_rows.emplace_back();
        TRow &row = m_rows.back();
        QWidget *host = m_advancedHosts[def.Tab];
        const QString n = QString::number(def.Row);
        row.name = def.FilterName;
        row.tab = def.Tab + tabAdvancedA;
        row.available = TFilterFactory::IsRegistered(def.FilterName);
        row.chk = new QCheckBox(def.Caption, host);
        AddRowControls(row, host, lines[def.Tab]++);
        row.chk->setObjectName(QStringLiteral("chkSupFlt") + n);
        row.edt->setObjectName(QStringLiteral("edtSupFlt") + n);
        row.btn->setObjectName(QStringLiteral("btnSupFlt") + n);
        row.err->setObjectName(QStringLiteral("chkSupErr") + n);
        for (QWidget *w : std::initializer_list<QWidget *>{row.chk, row.edt, row.btn, row.err})
            w->setToolTip(def.FilterName);
        ApplyRowState(row);
    }
    for (auto *host : m_advancedHosts)
        static_cast<QGridLayout *>(host->layout())->setRowStretch(host->layout()->count(), 1);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        ConnectGuarded(m_rows[i].chk, &QCheckBox::toggled, this, [this, i] { chkSupFlt1Click(m_rows[i]); });
        ConnectGuarded(m_rows[i].btn, &QToolButton::clicked, this, [this, i] { btnSupFlt1Click(m_rows[i]); });
    }
    // Only the first row's edit marks the plan changed (the other edits change with their box).
    ConnectGuarded(m_rows.front().edt, &QLineEdit::textChanged, this, [] { AppSession().ChipModified = true; });
}

void TFilterPanel::ShowCommonFilter()
{
    QWidget *page = m_pages->widget(tabCommon);
    if (!page->layout()) {
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_frame);
        auto *container = new TScrollPanel;
        container->setObjectName(QStringLiteral("scbCommFlt"));
        // The conditions scroll; the frame's row of buttons stays below them in sight, as the
        // other pages' rows do.
        WindowSettings::ScrollBody(m_frame, container);
        m_frame->InitControls();
    }
    BuildPluginRows();
    FillTotalLists(0, 4);
}

void TFilterPanel::FillTotalLists(int min, int max)
{
    const int count = kTotalListBase + int(m_plugins.size());
    for (QComboBox *box : {m_cbxTotalErr1, m_cbxTotalErr2}) {
        box->clear();
        for (int i = 0; i < count; ++i)
            box->addItem(QString::number(i));
    }
    m_cbxTotalErr1->setCurrentIndex(std::clamp(min, 0, count - 1));
    m_cbxTotalErr2->setCurrentIndex(std::clamp(max, 0, count - 1));
}

int TFilterPanel::BuildPluginRows()
{
    if (m_pluginHost)
        return int(m_plugins.size());
    BuildRowTab(tabPlugins, QStringLiteral("scbDllDlt"), m_pluginHost);
    FillPluginRows();
    return int(m_plugins.size());
}

void TFilterPanel::RebuildPluginRows()
{
    if (!m_pluginHost) {
        ShowCommonFilter();
        return;
    }
    // What the user set on a row stays with its plug-in while it is still registered.
    struct TKept
    {
        bool on;
        QString condition;
        bool tolerance;
    };
    QHash<QString, TKept> kept;
    for (const TRow &row : m_plugins)
        kept.insert(TFilterFactoryBase::NameKey(row.name), {row.chk->isChecked(), row.edt->text(), row.err->isChecked()});
    auto *grid = static_cast<QGridLayout *>(m_pluginHost->layout());
    grid->setRowStretch(int(m_plugins.size()), 0);
    for (TRow &row : m_plugins)
        for (QWidget *w : std::initializer_list<QWidget *>{row.chk, row.edt, row.btn, row.err})
            delete w;
    m_plugins.clear();
    FillPluginRows();
    // Restoring what was set is no change of the plan.
    const bool modified = AppSession().ChipModified;
    for (TRow &row : m_plugins) {
        const auto it = kept.constFind(TFilterFactoryBase::NameKey(row.name));
        if (it == kept.constEnd() || !row.available)
            continue;
        row.edt->setText(it->condition);
        row.err->setChecked(it->tolerance);
        row.chk->setChecked(it->on);
    }
    UpdateToleranceBoxes();
    FillTotalLists(m_cbxTotalErr1->currentIndex(), m_cbxTotalErr2->currentIndex());
    AppSession().ChipModified = modified;
}

void TFilterPanel::FillPluginRows()
{
    QList<TPluginRow> defs;
    if (AppIni && QFileInfo::exists(AppIni->FileName()))
        defs = ReadPluginRows(*AppIni);
    m_plugins.reserve(size_t(defs.size()));
    QStringList refused;
    for (qsizetype i = 0; i < defs.size(); ++i) {
        const TPluginRow &def = defs[i];
        m_plugins.emplace_back();
        TRow &row = m_plugins.back();
        const QString n = QString::number(i);
        row.name = def.Name;
        row.tab = tabPlugins;
        row.plugin = true;
        row.library = def.Accepted ? def.Library : QString();
        row.available = def.Accepted && TFilterFactoryBase::HasPluginCreator();
        row.chk = new QCheckBox(def.Name, m_pluginHost);
        AddRowControls(row, m_pluginHost, int(i));
        row.chk->setObjectName(QStringLiteral("chkDllFlt") + n);
        row.chk->setToolTip(def.Name);
        row.edt->setObjectName(QStringLiteral("edtDllFlt") + n);
        row.btn->setObjectName(QStringLiteral("btnDllFlt") + n);
        row.btn->setToolTip(def.Name + kPluginSeparator + row.library);
        row.err->setObjectName(QStringLiteral("chkDllErr") + n);
        ApplyRowState(row);
        if (!def.Accepted)
            refused << def.Name + QStringLiteral("：") + def.Library + QStringLiteral("\r\n    ") + def.Refusal;
    }
    static_cast<QGridLayout *>(m_pluginHost->layout())->setRowStretch(int(defs.size()), 1);
    for (size_t i = 0; i < m_plugins.size(); ++i) {
        ConnectGuarded(m_plugins[i].chk, &QCheckBox::toggled, this, [this, i] { chkSupFlt1Click(m_plugins[i]); });
        ConnectGuarded(m_plugins[i].btn, &QToolButton::clicked, this, [this, i] { btnSupFlt1Click(m_plugins[i]); });
    }
    if (!refused.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("以下过滤插件已拒绝装入！\r\n") + refused.join(QStringLiteral("\r\n")));
}

void TFilterPanel::ApplyRowState(const TRow &row) const
{
    const bool on = row.chk->isChecked();
    row.chk->setEnabled(row.available);
    row.btn->setEnabled(row.available);
    row.edt->setEnabled(row.available && on);
    row.err->setEnabled(row.available && on && m_chkTotalErr->isChecked());
}

void TFilterPanel::chkSupFlt1Click(const TRow &row)
{
    ApplyRowState(row);
    UpdateToleranceBoxes();
    AppSession().ChipModified = true;
}

void TFilterPanel::btnSupFlt1Click(const TRow &row)
{
    // Condition windows read the bet code of panel ①.
    if (m_codeSource)
        AppSession().ChipCode = m_codeSource();
    if (!FilterFactory)
        return;
    // The filter edited belongs to a set of its own: a condition window may refill the program's
    // set while it is open (the super-media window's batch page), which would free it.
    TFilterFactory editing;
    TFilter *filter = nullptr;
    if (!row.plugin) {
        filter = editing.CreateByName(row.name);
    } else {
        // A library that is missing leaves the button without effect.
        if (row.library.isEmpty() || !QFileInfo::exists(row.library))
            return;
        filter = editing.AddPlugin(row.name, row.library);
    }
    filter->Condition = TFilterFactoryBase::ResolveCondition(row.edt->text());
    if (filter->ShowEditor())
        row.edt->setText(TFilterFactoryBase::SpillCondition(filter->Condition, filter->Name));
}

void TFilterPanel::chkTotalErrClick()
{
    const bool on = m_chkTotalErr->isChecked();
    m_cbxTotalErr1->setEnabled(on);
    m_cbxTotalErr2->setEnabled(on);
    UpdateToleranceBoxes();
}

void TFilterPanel::UpdateToleranceBoxes()
{
    m_frame->SetToleranceMode(m_chkTotalErr->isChecked());
    for (const std::vector<TRow> *rows : {&m_rows, &m_plugins})
        for (const TRow &row : *rows)
            ApplyRowState(row);
}

std::vector<TFilterPanel::TRow *> TFilterPanel::RowsOfTab(int tab)
{
    std::vector<TRow *> out;
    for (std::vector<TRow> *rows : {&m_rows, &m_plugins})
        for (TRow &row : *rows)
            if (row.tab == tab)
                out.push_back(&row);
    return out;
}

void TFilterPanel::ToggleRowChecks(int tab, bool toleranceBoxes)
{
    // Rows whose filter is not part of the program cannot be used, so they are left alone.
    std::vector<TRow *> rows;
    for (TRow *row : RowsOfTab(tab))
        if (row->available)
            rows.push_back(row);
    if (rows.empty())
        return;
    auto box = [toleranceBoxes](const TRow *row) { return toleranceBoxes ? row->err : row->chk; };
    const bool on = !box(rows.front())->isChecked();
    for (TRow *row : rows)
        box(row)->setChecked(on);
}

void TFilterPanel::BuildFilterSet(TFilterFactoryBase &set, bool withRange) const
{
    set.Clear();
    const QString common = m_frame->GetConditionText();
    if (!common.isEmpty()) {
        TFilter *filter = set.CreateByName(m_frame->toolTip());
        filter->Condition = common;
        if (auto *comm = dynamic_cast<TCommFilterBase *>(filter))
            comm->TolerantNames = m_frame->GetTolerantNames();
    }
    const bool total = m_chkTotalErr->isChecked();
    for (const TRow &row : m_rows) {
        if (!row.chk->isChecked())
            continue;
        TFilter *filter = set.CreateByName(row.chk->toolTip());
        filter->Condition = TFilterFactoryBase::ResolveCondition(row.edt->text());
        filter->InTotalTolerance = row.err->isChecked() && total;
    }
    for (const TRow &row : m_plugins) {
        if (!row.chk->isChecked())
            continue;
        const QString hint = row.btn->toolTip();
        const qsizetype sep = hint.indexOf(kPluginSeparator);
        TFilter *filter = set.AddPlugin(hint.left(sep), hint.mid(sep + kPluginSeparator.size()));
        filter->Condition = TFilterFactoryBase::ResolveCondition(row.edt->text());
        filter->InTotalTolerance = row.err->isChecked() && total;
    }
    if (total || withRange)
        set.SetTotalTolerance(total, NumberOf(m_cbxTotalErr1), NumberOf(m_cbxTotalErr2));
    else
        set.SetTotalTolerance(false, 0, 0);
}

void TFilterPanel::ShowFilterSet(const TFilterFactoryBase &set)
{
    m_chkTotalErr->setChecked(set.TotalTolOn());
    if (set.StoredTotalMin() >= 0 && set.StoredTotalMin() < m_cbxTotalErr1->count())
        m_cbxTotalErr1->setCurrentIndex(set.StoredTotalMin());
    if (set.StoredTotalMax() >= 0 && set.StoredTotalMax() < m_cbxTotalErr2->count())
        m_cbxTotalErr2->setCurrentIndex(set.StoredTotalMax());

    const int common = FindFilterIndex(set, m_frame->toolTip());
    if (common < 0) {
        m_frame->UncheckAll();
    } else {
        const TFilter *filter = set.Items(common);
        m_frame->SetConditionText(filter->Condition);
        const auto *comm = dynamic_cast<const TCommFilterBase *>(filter);
        m_frame->SetTolerantNames(comm ? comm->TolerantNames : QString());
    }
    for (std::vector<TRow> *rows : {&m_rows, &m_plugins}) {
        for (TRow &row : *rows) {
            const int index = FindFilterIndex(set, row.plugin ? row.chk->toolTip() : row.btn->toolTip());
            row.chk->setChecked(index >= 0);
            if (index < 0)
                continue;
            row.edt->setText(set.Items(index)->Condition);
            row.err->setChecked(set.Items(index)->InTotalTolerance);
        }
    }
}

void TFilterPanel::ClearRows()
{
    m_frame->UncheckAll();
    for (std::vector<TRow> *rows : {&m_rows, &m_plugins}) {
        for (TRow &row : *rows) {
            row.chk->setChecked(false);
            row.edt->clear();
            if (!row.plugin)
                row.err->setChecked(false);
        }
    }
    m_chkTotalErr->setChecked(false);
}

void TFilterPanel::TakeTotalRange(const QString &range)
{
    const qsizetype dash = range.indexOf(QLatin1Char('-'), 1);
    if (dash < 1)
        return;
    m_chkTotalErr->setChecked(true);
    m_cbxTotalErr1->setCurrentIndex(m_cbxTotalErr1->findText(range.left(dash)));
    m_cbxTotalErr2->setCurrentIndex(m_cbxTotalErr2->findText(range.mid(dash + 1)));
}

QString TFilterPanel::RangeFault() const
{
    const QString fault = m_frame->RangeFault();
    if (!fault.isEmpty() || !m_chkTotalErr->isChecked())
        return fault;
    const int min = NumberOf(m_cbxTotalErr1);
    const int max = NumberOf(m_cbxTotalErr2);
    if (min > max)
        return QStringLiteral("对不起，总容错的下限 %1 大于上限 %2，请重新设置！").arg(min).arg(max);
    return QString();
}
