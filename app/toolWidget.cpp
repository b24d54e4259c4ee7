/*
 * Builds the bar's widgets and keeps its two flags, connectRequested and writeFlashAllowed, in
 * step with what the buttons show. Clicks end in signals, and nothing here opens a port or writes
 * flash itself. The connect button runs connectPort, which toggles the request;
 * onDisplayCloseCOMPort ends a request from outside. Both ways of ending it go through
 * showConnectState, and a change to either flag is followed by showWriteFlash, which combines the
 * two.
 */
#include "toolWidget.h"

#include "EditGate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The texts are only marked for translation here, under the context "toolWidget". The constructor
// looks them up with tr(), which uses the same context, so the two must stay equal or the texts
// appear untranslated.
struct PageEntry
{
    const char *icon;
    const char *text;
};
// Row k shows stack page k of the page container.
const PageEntry PageEntries[] = {
    {"://images/tool_view.png", QT_TRANSLATE_NOOP("toolWidget", "View")},
    {"://images/tool_basic.png", QT_TRANSLATE_NOOP("toolWidget", "Basic")},
    {"://images/tool_advanced.png", QT_TRANSLATE_NOOP("toolWidget", "Advanced")},
    {"://images/tool_tools.png", QT_TRANSLATE_NOOP("toolWidget", "Tool")},
    {"://images/tool_info.png", QT_TRANSLATE_NOOP("toolWidget", "Info")},
};

const char ListStyle[] =
    "QListWidget{border:0px solid #32435E;background:transparent;color:white;}"
    "QListWidget::item{border:0px solid #33CCFF;color:white;background:transparent;padding:0px;margin:0px;}"
    "QListWidget::item:hover{border:0px solid #33CCFF;background:transparent;padding:0px;margin:0px;}"
    "QListWidget::item:selected{color:#00cccc;border-image:url(://images/bi.png);background:transparent;"
    "padding:0px;margin:0px;}";

// Appended to a base button style. A button pressed under the mouse matches both rules with equal
// weight, and the later one wins, so the pressed rule has to stay last.
const char HoverPressed[] =
    "QPushButton:hover{border:1px solid #222222;border-radius:4px;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #ffffff,stop:0.4 #eeeeee,stop:0.5 #dddddd,"
    "stop:1.0 #cccccc);}"
    "QPushButton:pressed{border:2px solid #000000;border-radius:4px;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #aaaaaa,stop:0.4 #dddddd,stop:0.5 #eeeeee,"
    "stop:1.0 #ffffff);}";

const char GreyButtonStyle[] =
    "QPushButton{border:1px solid #222222;border-radius:5px;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #ffffff,stop:0.4 #eeeeee,stop:0.5 #dddddd,"
    "stop:1.0 #aaaaaa);min-width:24px;color:black;}";

const char BlueButtonStyle[] =
    "QPushButton{border:1px solid #222222;border-radius:4px;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #b9ccdd,stop:0.08 #87cee2,stop:0.16 #7bbbdf,"
    "stop:0.24 #44afdb,stop:0.32 #229ed1,stop:0.4 #0f95ca,stop:0.48 #018dc8,stop:0.56 #0086c2,"
    "stop:0.64 #007dba,stop:0.72 #0175b2,stop:0.8 #0272b1,stop:0.88 #0b75b3,stop:1 #0b75b3);"
    "min-width:80px;color:black;}";

// The right padding of 18px keeps the text clear of the 15px wide drop-down, with 3px to spare.
const char ComboStyle[] =
    "QComboBox{border:1px solid gray;border-radius:4px;padding:1px 18px 1px 3px;min-width:6em;}"
    "QComboBox:editable{background:white;}"
    "QComboBox:!editable,QComboBox::drop-down:editable{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
    "stop:0 #E1E1E1,stop:0.4 #DDDDDD,stop:0.5 #D8D8D8,stop:1.0 #D3D3D3);}"
    "QComboBox:!editable:on,QComboBox::drop-down:editable:on{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
    "stop:0 #D3D3D3,stop:0.4 #D8D8D8,stop:0.5 #DDDDDD,stop:1.0 #E1E1E1);}"
    "QComboBox:on{padding-top:3px;padding-left:4px;}"
    "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:15px;"
    "border-left-width:1px;border-left-color:darkgray;border-left-style:solid;"
    "border-top-right-radius:3px;border-bottom-right-radius:3px;}"
    "QComboBox::down-arrow{image:url(:/images/1downarrow.png);}"
    "QComboBox::down-arrow:on{top:1px;left:1px;}";

} // namespace

toolWidget::toolWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));

    listWidgetPage = new QListWidget(this);
    listWidgetPage->setViewMode(QListView::IconMode);
    listWidgetPage->setIconSize(QSize(50, 50));
    // Icon mode by itself lets the user move the items about; Static pins them, so the entries
    // keep the order of PageEntries.
    listWidgetPage->setMovement(QListView::Static);
    listWidgetPage->setMaximumWidth(600);
    listWidgetPage->setMaximumHeight(90);
    listWidgetPage->setSpacing(10);
    listWidgetPage->setFocusPolicy(Qt::NoFocus);
    listWidgetPage->setStyleSheet(QLatin1String(ListStyle));
    QFont itemFont = font;
    itemFont.setWeight(QFont::Bold);
    for (const PageEntry &entry : PageEntries) {
        auto *item = new QListWidgetItem(listWidgetPage);
        item->setIcon(QIcon(QLatin1String(entry.icon)));
        item->setText(tr(entry.text));
        item->setTextAlignment(Qt::AlignHCenter);
        // Replaces the default flags, which would also allow dragging and dropping.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setFont(itemFont);
    }
    // Runs before code outside can connect to the list, so a listener gets no signal for this
    // first choice of row 0.
    listWidgetPage->setCurrentRow(0);
    // A click on the list's empty part clears the selection, while the page stays on screen: the entry of
    // the current page stays marked.
    connect(listWidgetPage, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection leaves the current item in place, which is what makes it possible
        // to restore. setSelected(true) raises the signal again, but the selection is then no
        // longer empty, so the second pass does nothing.
        if (listWidgetPage->selectedItems().isEmpty() && listWidgetPage->currentItem())
            listWidgetPage->currentItem()->setSelected(true);
    });

    pushButtonWriteFlash = new QPushButton(this);
    pushButtonWriteFlash->setMinimumSize(40, 30);
    pushButtonWriteFlash->setText(tr("Write Flash"));

    pushButtonConnect = new QPushButton(this);
    pushButtonConnect->setMinimumSize(60, 30);
    pushButtonConnect->setText(tr("Connect"));

    pushButtonRefresh = new QPushButton(this);
    pushButtonRefresh->setFixedSize(24, 24);
    pushButtonRefresh->setIcon(QIcon(QStringLiteral(":/images/refresh.ico")));

    pushButtonRefresh->setStyleSheet(QLatin1String(GreyButtonStyle) + QLatin1String(HoverPressed));
    pushButtonConnect->setStyleSheet(QLatin1String(BlueButtonStyle) + QLatin1String(HoverPressed));
    pushButtonWriteFlash->setStyleSheet(QLatin1String(BlueButtonStyle) + QLatin1String(HoverPressed));

    comboBoxPort = new QComboBox(this);
    comboBoxPort->setMinimumSize(60, 20);
    comboBoxPort->setStyleSheet(QLatin1String(ComboStyle));

    comboBoxPort->setFont(font);
    pushButtonConnect->setFont(font);
    pushButtonWriteFlash->setFont(font);

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(comboBoxPort);
    portRow->addWidget(pushButtonRefresh);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(pushButtonWriteFlash);
    buttonRow->addWidget(pushButtonConnect);
    auto *portColumn = new QVBoxLayout;
    portColumn->addSpacing(20);
    portColumn->addLayout(portRow);
    portColumn->addLayout(buttonRow);
    portColumn->addSpacing(20);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(listWidgetPage);
    layout->addLayout(portColumn);

    setFixedHeight(100);
    // connectRequested is still false here, so "Write Flash" starts unavailable although
    // writeFlashAllowed starts true.
    showWriteFlash();

    connect(pushButtonConnect, &QPushButton::clicked, this, &toolWidget::connectPort);
    connect(pushButtonRefresh, &QPushButton::clicked, this, &toolWidget::refreshDevices);
    // Joins one signal to another: the click is passed on as writeFlash() without a slot between.
    connect(pushButtonWriteFlash, &QPushButton::clicked, this, &toolWidget::writeFlash);
    connectRequested = false;
}

toolWidget::~toolWidget() = default;

// Decides by connectRequested, which records what the user asked for and not whether the port
// opened. The button therefore reads "Disconnect" after a failed attempt too, until a second click
// or onDisplayCloseCOMPort takes the request back.
void toolWidget::connectPort()
{
    if (!connectRequested) {
        // The link has tried to open the port when this returns; its outcome is the status bar's matter.
        Q_EMIT serialConnect();
        pushButtonConnect->setText(tr("Disconnect"));
        connectRequested = true;
        // The port choice is locked for as long as the request stands; showConnectState unlocks
        // it.
        comboBoxPort->setEnabled(false);
        showWriteFlash();
    } else {
        Q_EMIT serialDisconnect();
        showConnectState();
    }
}

void toolWidget::onDisplayCloseCOMPort()
{
    // Without a request there is nothing to end. showConnectState clears the flag, so a second
    // call in a row emits no further serialDisconnect.
    if (!connectRequested)
        return;
    Q_EMIT serialDisconnect();
    showConnectState();
}

// Puts the bar back without emitting anything; callers emit serialDisconnect first. The flag must
// be cleared before showWriteFlash, which reads it.
void toolWidget::showConnectState()
{
    pushButtonConnect->setText(tr("Connect"));
    connectRequested = false;
    comboBoxPort->setEnabled(true);
    showWriteFlash();
}

// The value is kept while disconnected as well: if true is set before a connect, connectPort makes
// "Write Flash" available at once, and if false is set, the button stays unavailable until a later
// call allows it.
void toolWidget::setWriteFlashAllowed(bool allowed)
{
    writeFlashAllowed = allowed;
    showWriteFlash();
}

// Needs calling after each change of either flag, since nothing else here updates the button's
// availability.
void toolWidget::showWriteFlash()
{
    EditGate::setAvailable(pushButtonWriteFlash, connectRequested && writeFlashAllowed);
}

// Replaces the whole list. The first name added to the emptied combo becomes the current one, so
// an earlier choice is not kept; an empty list leaves no current entry. This works while the combo
// is disabled too, as that only blocks the user.
void toolWidget::updatePortCombo(StringList portNames)
{
    comboBoxPort->clear();
    for (const QString &name : std::as_const(portNames))
        comboBoxPort->addItem(name);
}

// Only asks for a new device list; the combo keeps its names until updatePortCombo is called.
void toolWidget::refreshDevices()
{
    Q_EMIT askVexlinkThreadUpdateDevices();
}
