// Not a test of its own: the feedback window as its program runs it, closed by the user while the picture
// just chosen (the path given as the first argument) is still being decided. tst_feedbackwindow starts it and
// measures how long the program goes on after it has printed "closed".
//   close_during_decode <picture>            closes right after the picture was chosen
//   close_during_decode <picture> decoding   closes once the decoder has read the picture and taken its bounds
//                                            (its allow-list holds): it works on the picture
//   close_during_decode <picture> stay       at that moment prints "decoder PID" and waits: the test kills the
//                                            program, as a crash would end it
// At its very end it names its child processes left, running or not reaped ("left: PID ...").

#include "ChildProcesses.h"
#include "DialogAnswers.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const QByteArray when = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    {
        RvMainWidget window;
        window.show();
        DialogAnswers answers;
        answers.choose(QString::fromLocal8Bit(argv[1]));
        auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
        auto close = [&] {
            // "Add Pictures" waits while a picture is decided.
            std::puts(addPicture->isEnabled() ? "not decoding" : "decoding");
            window.close();
            std::puts("closed");
            std::fflush(stdout);
        };
        // The moment the decoder works on the picture: its allow-list, the last of its bounds, holds.
        qint64 decoder = -1;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            const QList<qint64> children = ChildProcesses::of();
            QFile status(QStringLiteral("/proc/%1/status").arg(children.value(0, -1)));
            if (children.size() != 1 || !status.open(QIODevice::ReadOnly) || !status.readAll().contains("Seccomp:\t2"))
                return;
            watch.stop();
            decoder = children.constFirst();
            if (when == "stay") {
                std::printf("decoder %lld\n", decoder);
                std::fflush(stdout);
            } else {
                close();
            }
        });
        QTimer::singleShot(0, &window, [&] {
            // Chosen in the file dialog; the decode starts as the dialog closes. Closed at once, the window
            // goes before anything of the decode can come back, however soon it would end.
            addPicture->click();
            if (when.isEmpty())
                close();
            else
                watch.start();
        });
        app.exec();
    }
    QByteArray left = "left:";
    for (qint64 pid : ChildProcesses::of())
        left += ' ' + QByteArray::number(pid);
    std::printf("%s\n", left.constData());
    return 0;
}
