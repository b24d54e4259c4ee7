/*
 * A 10 ms timer looks for the active modal dialog from inside whichever event loop is running, so
 * a click that blocks in a dialog still gets its answer.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

ModalDriver::ModalDriver()
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalDriver::poll);
    timer.start();
}

ModalDriver &ModalDriver::expect(const QString &className, Step step)
{
    steps.append({className, std::move(step)});
    return *this;
}

void ModalDriver::click(QDialog *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || !dialog->isVisible() || handled.contains(QPointer<QWidget>(dialog)))
        return;
    // Later ticks pass over a dialog that stays open after its step. The QPointer goes null once
    // the dialog is destroyed, so a new one at the same address still counts as new.
    handled.append(dialog);
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    seen << name;
    if (!steps.isEmpty() && steps.first().first == name) {
        const Step step = steps.takeFirst().second;
        step(dialog);
    } else {
        fallback(dialog);
    }
}
