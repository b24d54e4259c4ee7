#pragma once

#include <QObject>

class QAbstractSpinBox;
class Vexlink;

// The pages' request to upload the whole parameter block, and the key that makes it: Return or Enter in a
// spin box of a page uploads the block and is consumed there. The edit gate is asked first; a request it
// refuses leaves the block as it is and the gate says why in the status bar.
class BlockUpload : public QObject
{
    Q_OBJECT

public:
    // `link` may be null: a page without a link uploads nothing.
    BlockUpload(Vexlink *link, QObject *parent);

    // Asks the link to upload the whole block, if the edit gate lets it.
    void request();
    // Return and Enter in `box` request the upload; the key goes no further.
    void uploadOnEnter(QAbstractSpinBox *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Vexlink *link;
};
