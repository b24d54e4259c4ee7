/*
 * Lays out the title bar and turns mouse input into window moves and signals. Four of the buttons
 * are passed on as signals for the owner to act on, while the close button quits the application
 * directly. A drag runs through three handlers that share pressPos and dragging: the press records
 * where on the bar it began, each move shifts the window by the distance from that point, and the
 * release ends it.
 */
#include "titleWidget.h"

#include "sysButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

titleWidget::titleWidget(QWidget *parent)
    : QWidget(parent)
{
    captionLabel = new QLabel(tr("   Quellan-M Assistant  "), this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setStyleSheet(QStringLiteral(
        "QLabel {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 #0066cc, stop: 1 #0066cc);"
        "            border: 0px solid gray;            border-radius: 2px;            color: #ffffff;}"));
    captionLabel->setFixedHeight(20);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setWeight(QFont::Bold);
    captionLabel->setFont(captionFont);

    QPalette whiteText;
    whiteText.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    QFont textFont(QStringLiteral("Arial"));
    textFont.setWeight(QFont::Normal);

    languageLabel = new QLabel(tr(" Language"), this);
    languageLabel->setObjectName(QStringLiteral("languageLabel"));
    languageLabel->setPalette(whiteText);
    languageLabel->setFont(textFont);

    helpLabel = new QLabel(tr("Help "), this);
    helpLabel->setObjectName(QStringLiteral("helpLabel"));
    helpLabel->setPalette(whiteText);
    helpLabel->setFont(textFont);

    menuButton = new sysButton(QStringLiteral("title_bar_menu.png"), tr("Language"), this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    feedbackButton = new sysButton(QStringLiteral("title_bar_feedback.png"), tr("Feedback"), this);
    feedbackButton->setObjectName(QStringLiteral("feedbackButton"));
    minButton = new sysButton(QStringLiteral("sys_button_min.png"), tr("Min"), this);
    minButton->setObjectName(QStringLiteral("minButton"));
    closeButton = new sysButton(QStringLiteral("sys_button_close.png"), tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    helpButton = new sysButton(QStringLiteral("title_bar_help.png"), tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));

    connect(menuButton, &QPushButton::clicked, this, &titleWidget::showMenu);
    connect(feedbackButton, &QPushButton::clicked, this, &titleWidget::showFeedback);
    connect(minButton, &QPushButton::clicked, this, &titleWidget::showMin);
    connect(closeButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    connect(helpButton, &QPushButton::clicked, this, &titleWidget::showHelp);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    captionLabel->setContentsMargins(5, 0, 0, 0);
    layout->addWidget(captionLabel, 0, Qt::AlignVCenter);
    auto *languageBox = new QHBoxLayout;
    languageBox->setContentsMargins(20, 0, 0, 0);
    languageBox->addWidget(menuButton);
    languageBox->addWidget(languageLabel);
    layout->addLayout(languageBox);
    // Takes up the spare width, keeping the caption and language button at the left and the rest
    // at the right.
    layout->addStretch();
    layout->addWidget(helpLabel);
    layout->addWidget(helpButton);
    layout->addWidget(feedbackButton);
    layout->addWidget(minButton);
    layout->addWidget(closeButton);

    setFixedHeight(25);
}

titleWidget::~titleWidget() = default;

bool titleWidget::inDragArea(const QPoint &pos) const
{
    // On a bar 850 pixels wide, x = 679 gives 849 and may start a drag; x = 680 gives 850 and may
    // not.
    return pos.x() + NoDragWidth <= width() - 1;
}

// Presses on the labels reach this handler too (a label ignores them); presses on the buttons stay there.
void titleWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = mapFromGlobal(event->globalPosition().toPoint());
    if (inDragArea(pos)) {
        pressPos = pos;
        dragging = true;
    }
}

void titleWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The press handler accepts any mouse button, so the left one is tested here.
    if (!(event->buttons() & Qt::LeftButton) || !dragging)
        return;
    const QPoint pos = mapFromGlobal(event->globalPosition().toPoint());
    // The bar sits inside its parent, so the parent is what has to move; a bar without one moves
    // itself.
    QWidget *window = parentWidget() ? parentWidget() : this;
    // pressPos needs no update, because the bar travels with the window. Pressed at x = 100 and
    // now at 110, the window goes 10 to the right and the pointer is over x = 100 of the bar
    // again.
    window->move(window->pos() + (pos - pressPos));
}

void titleWidget::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void titleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = mapFromGlobal(event->globalPosition().toPoint());
    // The strip that starts no drag also ignores double clicks.
    if (inDragArea(pos))
        Q_EMIT showMax();
}
