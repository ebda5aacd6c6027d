// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ImageLoadSteps.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class TDataMod;
class TImageLoadThread;
class TLinkLabel;
class TQMImage;

// The cover images of the current profile: the small front and back views on
// the "Images" tab, the large view that takes the place of the profile sheet,
// and the hand-over of the image path prefix to the loader. The loader's steps
// run here, on the user-interface thread.
class TCoverImagePane : public QObject, private ImageLoadSteps
{
    Q_OBJECT
public:
    // The main window's pages the pane fills or switches; none is owned.
    struct Hosts
    {
        QWidget *tsImages = nullptr;
        QWidget *tsBigPic = nullptr;
        QStackedWidget *pcInfoBigPic = nullptr;
        QWidget *tsInfo = nullptr;
        QWidget *pnlImagesBtns = nullptr;
    };
    enum BigPicture { ProfileSheetShown = 0, FrontShown = 1, BackShown = 2 };

    // Builds the views into the hosts and gives the loader its steps; the
    // loader must outlive the pane's requests.
    TCoverImagePane(const Hosts &hosts, TImageLoadThread &loader, QObject *parent = nullptr);

    // The profile display hands over images folder + UPC on every change of
    // the current profile (empty when the UPC names no cover); newRequest
    // tells the loader to load and wake.
    void HandOverImagePrefix(const QString &prefix, bool newRequest);

    int bigPictureState() const { return m_bigPicture; }
    // Empties the two small views (a DVD being typed in has no covers yet).
    void clearSmallImages();
    // The small views show only while the profile pane does.
    void setSmallImagesVisible(bool visible);

public Q_SLOTS:
    void qmimgFrontSmallClick();
    void qmimgBackSmallClick();
    void bbtnCloseImageClick();

Q_SIGNALS:
    // The credits grid leaves its data (and is repainted empty) while the
    // images of a new profile are prepared, and gets it back with the front cover.
    void creditsDetachRequested();
    void creditsAttachRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearingStep() override;
    void frontStep(const CoverFile &front) override;
    void backStep(const CoverFile &back) override;
    void largeViewStep() override;

    void buildSmallImages();
    void buildBigPicture();
    QWidget *buildSmallView(const char *panelName, TQMImage *&view, const char *viewName, QLabel *&label,
                            const char *labelName, TLinkLabel *&link, const char *linkName, const QString &caption);
    void connectControls();
    void showCover(const CoverFile &cover, TQMImage *view, QLabel *label, TLinkLabel *link);
    void showBigPicture(const TQMImage *source, BigPicture state);

    Hosts m_hosts;
    TImageLoadThread &m_loader;
    int m_bigPicture = ProfileSheetShown;

    QWidget *m_pnlSmallImages = nullptr;
    QWidget *m_pnlFrontImage = nullptr;
    QWidget *m_pnlBackImage = nullptr;
    TQMImage *m_qmimgFrontSmall = nullptr;
    TQMImage *m_qmimgBackSmall = nullptr;
    TQMImage *m_qmimgBigPic = nullptr;
    QLabel *m_lblImageFrontSmall = nullptr;
    QLabel *m_lblImageBackSmall = nullptr;
    TLinkLabel *m_lblImageFrontToBig = nullptr;
    TLinkLabel *m_lblImageBackToBig = nullptr;
    QPushButton *m_bbtnCloseImage = nullptr;
};
