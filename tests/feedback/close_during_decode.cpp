// Not a test of its own: the feedback window as its program runs it, closed by the user while the picture
// just chosen (the path given as the argument) is still being decoded. tst_feedbackwindow starts it and
// measures how long the program goes on after it has printed "closed".

#include "DialogAnswers.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    RvMainWidget window;
    window.show();
    DialogAnswers answers;
    answers.choose(QString::fromLocal8Bit(argv[1]));
    auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
    // Chosen in the file dialog; the decode starts as the dialog closes.
    addPicture->click();
    QTimer::singleShot(0, &window, [&] {
        // "Add Pictures" waits while a picture is decoded.
        std::puts(addPicture->isEnabled() ? "not decoding" : "decoding");
        window.close();
        std::puts("closed");
        std::fflush(stdout);
    });
    return app.exec();
}
