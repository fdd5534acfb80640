#pragma once
// Base of almost every window of the program: caption "frmBase", 430 × 284, the program's
// 9-point Song font, centred on the screen and opened within it (what the screen cannot show
// scrolls).

#include "WindowSettings.h"

#include <QDialog>

class TfrmBase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBase(QWidget *parent = nullptr);

    // The program's window font (宋体 9 pt where installed, else the CJK fallback).
    static QFont WindowFont();

protected:
    // For the destructor of a window whose own slots its children's signals reach: the base
    // destroys the children after the window's own part is gone, and a child that signals then (a
    // list emptied, a selection dropped) would call into it. Call it first in that destructor.
    void DetachChildSignals();

    // Descendants hook creation, showing and destruction here; the base does nothing.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;

private:
    WindowSettings::TFirstShowFit m_fit;
};

