// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TCoverImagePane.h"

#include "TImageLoadThread.h"
#include "TQMImage.h"
#include "database/TDataMod.h"
#include "widgets/MainLayoutRules.h"
#include "widgets/TLinkLabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds the cover views into the main window's pages and fills them as the loader reports
// progress. HandOverImagePrefix passes a path prefix to the loader, which calls back through the
// step methods: the views are blanked, each cover is shown, then the large view is refreshed. A
// click on a small view or its link copies that picture into the large view and switches the
// stacked widget to it; closing switches back. m_bigPicture remembers which side is open, so the
// large view follows that side to the next profile.
const QString NotAvailable = QStringLiteral("Image Not Available");
const QString Loading = QStringLiteral("Loading...");

TQMImage *coverView(const char *name)
{
    // Created without a parent; each caller gives it one right away, and that parent then owns it.
    auto *view = new TQMImage;
    view->setObjectName(QString::fromLatin1(name));
    view->setCenter(true);
    view->setStretchRatio(true);
    view->setIncrementalDisplay(true);
    return view;
}

} // namespace

TCoverImagePane::TCoverImagePane(const Hosts &hosts, TImageLoadThread &loader, QObject *parent)
    : QObject(parent), m_hosts(hosts), m_loader(loader)
{
    setObjectName(QStringLiteral("CoverImages"));
    buildSmallImages();
    buildBigPicture();
    connectControls();
    // Comes last because from here on the loader may queue steps into this object, and those use
    // the views built above.
    m_loader.setSteps(this, this);
}

// Creates one panel with a picture, the text behind it and a link below, and stores the three
// widgets in the members passed by reference. m_pnlSmallImages must exist already, as it becomes
// the parent. The panel is returned without a position; eventFilter places it.
QWidget *TCoverImagePane::buildSmallView(const char *panelName, TQMImage *&view, const char *viewName,
                                         QLabel *&label, const char *labelName, TLinkLabel *&link,
                                         const char *linkName, const QString &caption)
{
    auto *panel = new QWidget(m_pnlSmallImages);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The label lies behind the picture and fills the same cell.
    auto *area = new QWidget(panel);
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(NotAvailable, area);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(blue);
    stack->addWidget(label, 0, 0);
    // Given its parent after the label, so Qt stacks it above the text; in the other order the
    // label would cover the picture.
    view = coverView(viewName);
    view->setParent(area);
    stack->addWidget(view, 0, 0);
    // The stretch factor gives the picture area the spare height, while the link keeps its own.
    column->addWidget(area, 1);

    link = new TLinkLabel(panel);
    link->setText(caption);
    link->setAlignment(Qt::AlignCenter);
    link->setLinkLook(true);
    link->setObjectName(QString::fromLatin1(linkName));
    column->addWidget(link);
    return panel;
}

void TCoverImagePane::buildSmallImages()
{
    m_pnlSmallImages = new QWidget(m_hosts.tsImages);
    m_pnlSmallImages->setObjectName(QStringLiteral("pnlSmallImages"));
    m_pnlFrontImage = buildSmallView("pnlImageFront", m_qmimgFrontSmall, "qmimgFrontSmall", m_lblImageFrontSmall,
                                     "lblImageFrontSmall", m_lblImageFrontToBig, "lblImageFrontToBig",
                                     QStringLiteral("Front"));
    m_pnlBackImage = buildSmallView("pnlImageBack", m_qmimgBackSmall, "qmimgBackSmall", m_lblImageBackSmall,
                                    "lblImageBackSmall", m_lblImageBackToBig, "lblImageBackToBig",
                                    QStringLiteral("Back"));
    // This panel has no layout of its own, so its two halves are placed from its resize events.
    m_pnlSmallImages->installEventFilter(this);
    if (QLayout *layout = m_hosts.tsImages->layout())
        layout->addWidget(m_pnlSmallImages);
}

void TCoverImagePane::buildBigPicture()
{
    QWidget *page = m_hosts.tsBigPic;
    m_qmimgBigPic = coverView("qmimgBigPic");
    m_qmimgBigPic->setParent(page);
    m_bbtnCloseImage = new QPushButton(QStringLiteral("Close Image"), page);
    m_bbtnCloseImage->setObjectName(QStringLiteral("bbtnCloseImage"));
    // Escape closes the large view while the button is on screen.
    m_bbtnCloseImage->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch(1);
    buttons->addWidget(m_bbtnCloseImage);
    buttons->addStretch(1);
    if (auto *column = qobject_cast<QBoxLayout *>(page->layout())) {
        column->addWidget(m_qmimgBigPic, 1);
        column->addLayout(buttons);
    }
}

void TCoverImagePane::connectControls()
{
    connect(m_qmimgFrontSmall, &TQMImage::clicked, this, &TCoverImagePane::qmimgFrontSmallClick);
    connect(m_lblImageFrontToBig, &TLinkLabel::clicked, this, &TCoverImagePane::qmimgFrontSmallClick);
    connect(m_qmimgBackSmall, &TQMImage::clicked, this, &TCoverImagePane::qmimgBackSmallClick);
    connect(m_lblImageBackToBig, &TLinkLabel::clicked, this, &TCoverImagePane::qmimgBackSmallClick);
    connect(m_bbtnCloseImage, &QPushButton::clicked, this, &TCoverImagePane::bbtnCloseImageClick);
    connect(m_qmimgBigPic, &TQMImage::clicked, this, &TCoverImagePane::bbtnCloseImageClick);
}

void TCoverImagePane::HandOverImagePrefix(const QString &prefix, bool newRequest)
{
    m_loader.HandOver(prefix, newRequest);
}

// Divides the panel between the covers at each resize. The back panel takes what the front leaves,
// so no rounding gap can open: with a height of 301 and a front of 150, the back starts at 150 and
// is 151 high. The event still goes on to the base class, so the panel handles it as usual.
bool TCoverImagePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pnlSmallImages && event->type() == QEvent::Resize) {
        const int w = m_pnlSmallImages->width();
        const int h = m_pnlSmallImages->height();
        const int front = MainLayoutRules::frontImageHeight(h);
        m_pnlFrontImage->setGeometry(0, 0, w, front);
        m_pnlBackImage->setGeometry(0, front, w, h - front);
    }
    return QObject::eventFilter(watched, event);
}

// Runs before any file is read, so the previous profile's covers don't stay beside the new
// profile's data. m_bigPicture is left alone, which lets largeViewStep refill an open large view.
void TCoverImagePane::clearingStep()
{
    m_lblImageFrontSmall->setText(Loading);
    m_lblImageBackSmall->setText(Loading);
    m_qmimgFrontSmall->clearPicture();
    m_qmimgBackSmall->clearPicture();
    m_qmimgBigPic->clearPicture();
    Q_EMIT creditsDetachRequested();
    // repaint draws at once, where update would wait for the event loop. This host may be null.
    if (m_hosts.pnlImagesBtns)
        m_hosts.pnlImagesBtns->repaint();
}

// Leaves the labels blank instead of showing a message, and disables the links because there is
// nothing to enlarge. The large view is not touched.
void TCoverImagePane::clearSmallImages()
{
    m_qmimgFrontSmall->clearPicture();
    m_qmimgBackSmall->clearPicture();
    m_lblImageFrontSmall->clear();
    m_lblImageBackSmall->clear();
    m_lblImageFrontToBig->setEnabled(false);
    m_lblImageBackToBig->setEnabled(false);
}

void TCoverImagePane::frontStep(const CoverFile &front)
{
    Q_EMIT creditsAttachRequested();
    showCover(front, m_qmimgFrontSmall, m_lblImageFrontSmall, m_lblImageFrontToBig);
}

void TCoverImagePane::backStep(const CoverFile &back)
{
    showCover(back, m_qmimgBackSmall, m_lblImageBackSmall, m_lblImageBackToBig);
}

// Must run after both cover steps, since it takes the picture from the small view instead of
// reading the file again. With the profile sheet in front it does nothing.
void TCoverImagePane::largeViewStep()
{
    if (m_bigPicture == FrontShown)
        m_qmimgBigPic->setPicture(m_qmimgFrontSmall->Picture());
    else if (m_bigPicture == BackShown)
        m_qmimgBigPic->setPicture(m_qmimgBackSmall->Picture());
}

// Changes picture, text and link together, so that a missing cover shows the message and its link
// cannot be clicked.
void TCoverImagePane::showCover(const CoverFile &cover, TQMImage *view, QLabel *label, TLinkLabel *link)
{
    if (cover.exists) {
        view->setPicture(cover.picture);
        label->clear();
        link->setEnabled(true);
    } else {
        label->setText(NotAvailable);
        view->clearPicture();
        link->setEnabled(false);
    }
}

void TCoverImagePane::qmimgFrontSmallClick() { showBigPicture(m_qmimgFrontSmall, FrontShown); }

void TCoverImagePane::qmimgBackSmallClick() { showBigPicture(m_qmimgBackSmall, BackShown); }

// The picture is set before the page is switched, so the page does not come up with the previous
// one. The state tells largeViewStep which side to refresh.
void TCoverImagePane::showBigPicture(const TQMImage *source, BigPicture state)
{
    m_qmimgBigPic->setPicture(source->Picture());
    m_hosts.pcInfoBigPic->setCurrentWidget(m_hosts.tsBigPic);
    m_bigPicture = state;
}

// Resetting the state stops later loads from filling the hidden large view.
void TCoverImagePane::bbtnCloseImageClick()
{
    m_hosts.pcInfoBigPic->setCurrentWidget(m_hosts.tsInfo);
    m_bigPicture = ProfileSheetShown;
}

void TCoverImagePane::setSmallImagesVisible(bool visible) { m_pnlSmallImages->setVisible(visible); }
