// QuellanOpinara, the feedback program: one window that uploads a user's question or suggestion,
// with pictures and attachments, to the feedback FTP server.

#include "ProgramStart.h"
#include "RvMainWidget.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    // Before the application object, which takes the system's locale and looks for the runtime folder.
    ProgramStart::prepare(argv[0]);
    QApplication app(argc, argv);
    // The look the program was drawn for; where the toolkit has no such style, its default stays.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("plastique")))
        QApplication::setStyle(style);

    QIcon icon;
    for (int size : {16, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/images/images/quellanopinara_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    RvMainWidget window;
    window.show();
    return app.exec();
}
