/*
 * Carries the program from the instance check to the end of the event loop, with the lock and the
 * main window as locals whose lifetimes span the run.
 */
#include "AssistantMain.h"

#include "MySplashScreen.h"
#include "SingleInstance.h"
#include "mainWidget.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>

int runAssistant(QApplication &app, const QString &instanceKey)
{
    // Stays in scope until the event loop has returned, so the lock outlives the window, which is
    // declared later and destroyed first.
    SingleInstance instance(instanceKey);
    if (instance.isRunning()) {
        QMessageBox::information(nullptr, QStringLiteral("Notice"), QStringLiteral("You have open a program!"),
                                 QMessageBox::Ok);
        return 0;
    }

    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::black, Qt::SolidPattern));
    QApplication::setPalette(palette);
    QApplication::setWindowIcon(QIcon(QStringLiteral("quellanicon.ico")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantor"));
    QCoreApplication::setApplicationName(QStringLiteral("Quellan-M Assistant"));

    auto *splash = new MySplashScreen(QPixmap(QStringLiteral(":/images/loadingpage.png")));
    splash->show();
    // No event loop runs yet; without this call the splash could stay blank while the window is
    // built.
    QCoreApplication::processEvents();

    mainWidget window(splash);
    window.setWindowTitle(QStringLiteral("Quellan-M Assistant"));
    window.show();
    splash->finish(&window);
    // The window uses the splash only inside its constructor, so it can go before the event loop
    // starts.
    delete splash;

    return app.exec();
}
