// Not a test of its own: the feedback window as its program runs it, closed by the user while one of the
// form's helpers reads a file whose reads are held (HeldFile, which tst_feedbackwindow sets up beside it).
//   close_while_held <file> choose   chooses the file as a picture and says "chosen"
//   close_while_held <file> submit   chooses the file as a picture; once it has previewed, says "previewed";
//                                    told "submit" on its standard input, fills in the form, submits and says
//                                    "submitted"
// Told "close", it closes the window and says "closed"; at its very end it names its child processes left,
// running or not reaped ("left: PID ...").

#include "ChildProcesses.h"
#include "DialogAnswers.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QByteArray moment(argv[2]);
    {
        RvMainWidget window;
        window.show();
        DialogAnswers answers;
        answers.choose(QString::fromLocal8Bit(argv[1]));
        auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
        // "Add Pictures" waits while a picture is decided.
        QObject::connect(addPicture, &QPushButton::clicked, &window, [&] {
            if (moment == "choose")
                say("chosen");
        });
        QTimer previewed;
        previewed.setInterval(10);
        QObject::connect(&previewed, &QTimer::timeout, &window, [&] {
            if (!addPicture->isEnabled())
                return;
            previewed.stop();
            say(answers.messages.isEmpty() ? "previewed" : qPrintable(answers.messages.join(QLatin1Char('|'))));
        });
        QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
        QByteArray line;
        QObject::connect(&told, &QSocketNotifier::activated, &window, [&] {
            char c = 0;
            if (::read(STDIN_FILENO, &c, 1) != 1) {
                told.setEnabled(false);
                return;
            }
            if (c != '\n') {
                line += c;
                return;
            }
            if (line == "submit") {
                window.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("the share"));
                window.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("555"));
                window.findChild<QPushButton *>(QStringLiteral("pushButtonSubmit"))->click();
                say("submitted");
            } else if (line == "close") {
                window.close();
                say("closed");
            }
            line.clear();
        });
        QTimer::singleShot(0, &window, [&] {
            addPicture->click();
            if (moment == "submit")
                previewed.start();
        });
        app.exec();
    }
    QByteArray left = "left:";
    for (qint64 pid : ChildProcesses::of())
        left += ' ' + QByteArray::number(pid);
    say(left.constData());
    return 0;
}
