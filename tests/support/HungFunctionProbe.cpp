// A Qt Test run whose second function never returns, run under the time limits every Qt Test run
// gets (NamesAHungFunction.cmake): Qt Test's watchdog must end it, naming the function, before
// CTest ends the run without a name.

#include <QTest>
#include <QThread>

class HungFunctionProbe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returns() {}
    void hangs()
    {
        for (;;)
            QThread::sleep(1);
    }
};

QTEST_GUILESS_MAIN(HungFunctionProbe)
#include "HungFunctionProbe.moc"
