#pragma once
// "澜岳其他软件下载": a tile per program of the maker, three a row, with a button that opens the
// program when it is installed here or else opens its download address; the last tile opens the
// maker's web site. A program with nothing to open (not installed, no address configured) gets
// no tile; with no tile at all the window says why.

#include "BaseForm.h"
#include "OtherSoft.h"

#include <QList>
#include <QStringList>

class QPushButton;
class QWidget;

class TfmqzSoft : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfmqzSoft(QWidget *parent = nullptr);

    // The handler of every program button.
    void btn1Click(QPushButton *button);

private:
    void LoadSoftList();
    void BuildPanels();

    QList<QPushButton *> m_buttons;
    QStringList m_names;
    QStringList m_ids;
    QList<TSoftAction> m_actions;
    QStringList m_targets; // what each tile opens
    QWidget *rzflwpnl1 = nullptr;
};
