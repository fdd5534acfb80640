/*
 * Builds the number frame's input row under the inherited label grid and wires typing and the
 * three buttons to the frame's pick calls. Every handler runs guarded, so an error in one is shown
 * instead of leaving the slot.
 */
#include "BaseCodeFrame.h"

#include "CommandGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

TfraBaseCode::TfraBaseCode(QWidget *parent)
    : TCodeLabelFrame(parent)
{
    setObjectName(QStringLiteral("fraBaseCode"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("[投注号码]"), this));
    row->addStretch(1);
    edtCodeInput = new QLineEdit(this);
    edtCodeInput->setObjectName(QStringLiteral("edtCodeInput"));
    // Room for one number of up to two digits; each change of the text is handed to PickTypedCode.
    edtCodeInput->setMaxLength(2);
    edtCodeInput->setFixedWidth(32);
    row->addWidget(edtCodeInput);
    // Each button is only as wide as its caption plus 20 pixels; its Tag lets a shared handler
    // tell it apart.
    const auto button = [this, row](const char *name, const QString &caption, int tag) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("Tag", tag);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
        row->addWidget(b);
        return b;
    };
    btnRandSelect = button("btnRandSelect", QStringLiteral("机选"), 0);
    btnSelectAll = button("btnSelectAll", QStringLiteral("全选"), 0);
    btnClearAll = button("btnClearAll", QStringLiteral("清除"), 1);
    RootLayout()->addLayout(row);

    ConnectGuarded(edtCodeInput, &QLineEdit::textChanged, this, [this] { PickTypedCode(edtCodeInput); });
    connect(btnRandSelect, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnRandSelectClick(); }); });
    // "全选" and "清除" share one handler, told apart by their tag.
    for (QPushButton *b : {btnSelectAll, btnClearAll})
        ConnectGuarded(b, &QPushButton::clicked, this, [this, b] { SelectAll(b->property("Tag").toInt() == 0); });

    // Called from the constructor, this runs this class's own InitRange, not a subclass's; forms
    // set their own range afterwards.
    InitRange(1, kCodes);
}

void TfraBaseCode::InitRange(int first, int last)
{
    BindLabels();
    ShowRange(first, last);
}

void TfraBaseCode::btnRandSelectClick()
{
    QRandomGenerator &random = m_random ? *m_random : *QRandomGenerator::global();
    // bounded(10) gives 0 to 9, and 6 to 9 pick. Numbers not offered are skipped and keep their
    // state.
    for (int n = 1; n <= kCodes; ++n)
        if (IsOffered(n))
            SelectCode(n, random.bounded(10) >= 6);
}
