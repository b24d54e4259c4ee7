// placeholder
#include <QtTest>
class tst_UpdatePageSim : public QObject { Q_OBJECT };
QTEST_MAIN(tst_UpdatePageSim)
#include "tst_updatepagesim.moc"
