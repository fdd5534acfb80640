#pragma once
// The common filter's frame on the main window: one row per item (a check box whose tool tip is
// the item's indicator name, a minimum and a maximum list, a tolerance box and a label that opens
// the filter assistant), and the buttons "选择", "容错" and "↓批量过滤助手". Descendants add the
// items; InitControls then finds the controls by name (chkComm<i>, cbxMin<i>, cbxMax<i>,
// chkCanErr<i>, lblCommFlt<i>, i = 1..16).

#include "CommFilterBase.h"

#include <QFrame>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

class TfrmCommFltBase : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kItemCount = 16;

    explicit TfrmCommFltBase(QWidget *parent = nullptr);

    virtual void InitControls();
    QString GetConditionText() const;
    QString GetTolerantNames() const;
    void SetConditionText(const QString &text);
    void SetTolerantNames(const QString &text);
    void UncheckAll();
    // Why the ticked items cannot filter as set: the first whose minimum is above its maximum,
    // named; empty when every range holds.
    QString RangeFault() const;
    void SetToleranceMode(bool on);
    static void FillRangeCombo(QComboBox *combo, int from, int defaultValue, int to);
    // The filter assistant on one item: a range text, or "" when cancelled or not available.
    virtual QString ShowAssistant(const QString &itemName, int helpContext);
    // A new filter of the frame's class; the caller owns it.
    virtual std::unique_ptr<TCommFilterBase> CreateFilter() { return nullptr; }

protected:
    // One item row: its controls, named by item number, at a row of the panel. An empty range
    // (from > to) leaves the lists to InitControls.
    void AddItem(int item, const QString &name, int row, int from, int to, int defaultMin, int defaultMax);
    QPushButton *BatchButton() const { return m_btnBatFltAide; }

private:
    struct Item {
        QCheckBox *chk = nullptr;
        QComboBox *min = nullptr;
        QComboBox *max = nullptr;
        QCheckBox *canErr = nullptr;
        QLabel *label = nullptr;
    };
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ApplyItemState(int index);
    void SelectRange(int index, const QString &range);
    // Every item's box set to the opposite of item 1's.
    void ToggleAll(QCheckBox *Item::*box);
    void btnSelectFltAClick();
    void btnCanErrAClick();
    void btnBatFltAideClick();
    static int ItemNumberOf(const QString &objectName, int prefixLength);

    std::array<Item, kItemCount> m_items;
    bool m_toleranceMode = false;
    QGridLayout *m_grid = nullptr;
    QPushButton *m_btnBatFltAide = nullptr;
};
