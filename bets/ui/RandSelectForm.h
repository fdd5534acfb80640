#pragma once
// The edition's random selection: "开始选注" thins the current bet file out.

#include "BaseRandSelectForm.h"

class QRandomGenerator;

class TfrmRandSelect : public TfrmRandSelectBase
{
    Q_OBJECT
public:
    explicit TfrmRandSelect(QWidget *parent = nullptr);

    // Tests draw from their own seeded generator; the program uses its one generator.
    void SetRandomGenerator(QRandomGenerator *random) { m_random = random; }

Q_SIGNALS:
    // Just before the current bet file is replaced (the undo copy is taken here).
    void ReplacingCurrent();
    // The current bet file holds the selected bets.
    void CurrentReplaced();

protected:
    void btnSrartClick() override;

private:
    QRandomGenerator *m_random = nullptr;
};
