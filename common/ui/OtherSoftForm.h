#pragma once
// "澜岳其他软件下载": a tile per program of the maker, three a row, with a button that opens the
// program when it is installed here or else opens its download address; the last tile opens the
// maker's web site.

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
    QWidget *rzflwpnl1 = nullptr;
};
