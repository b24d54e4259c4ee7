#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Handles the modal dialogs that a click opens, while the dialog's own event loop runs. Each expected
// dialog is given to its step, in order; any other modal dialog goes to the fallback step, which rejects it
// unless a test sets another. Every modal seen is recorded.
class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;

    ModalDriver();

    ModalDriver &expect(const QString &className, Step step);
    void otherwise(Step step) { fallback = std::move(step); }
    bool allHandled() const { return steps.isEmpty(); }
    QStringList seen;

    // Clicks the push button `name` of `dialog` with the mouse.
    static void click(QDialog *dialog, const char *name);

private:
    void poll();

    QTimer timer;
    QList<QPair<QString, Step>> steps;
    Step fallback = [](QDialog *dialog) { dialog->reject(); };
    QList<QPointer<QWidget>> handled;
};
