// Not a test of its own: the feedback window as its program runs it, closed by the user while the upload
// still looks up the server's name, which never answers (BlockingLookup). tst_feedbackwindow starts it
// beside its own feedback.ini and waits for it to end; it prints "held" when it closes the window.

#include "BlockingLookup.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RvMainWidget window;
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("1"));
    window.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("x"));
    window.findChild<QPushButton *>(QStringLiteral("pushButtonSubmit"))->click();

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (BlockingLookup::held() == 0)
            return;
        watch.stop();
        std::puts("held");
        std::fflush(stdout);
        window.close();
    });
    watch.start(10);
    return app.exec();
}
