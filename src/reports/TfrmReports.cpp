// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmReports.h"

#include "DvdListingLayout.h"
#include "database/TDataMod.h"
#include "widgets/BusyCursor.h"
#include "widgets/ErrorDisplay.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Loads the listing once and offers it through a print preview. The constructor runs the query
// under a busy cursor and keeps the rows in m_qrMain, so later changes to the data do not appear
// until another window is created. BitBtn1Click opens the preview, which then signals qrMainPaint
// whenever it needs the pages, and each time they are painted from the same rows.
TfrmReports::TfrmReports(TDataMod &dataMod, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("frmReports"));
    setSizeGripEnabled(true);
    {
        const BusyCursor busy;
        m_qrMain = DvdListingReport::fromRows(dataMod.runCollectionReport());
    }

    m_BitBtn1 = new QPushButton(QStringLiteral("Preview"), this);
    m_BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_BitBtn1, 0, Qt::AlignCenter);
    layout->addStretch();

    resize(193, 115);
    // The size must be set first, since rect() supplies the offset: 193 by 115 has its centre at
    // (96, 57).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    connectControls();
}

void TfrmReports::connectControls()
{
    connect(m_BitBtn1, &QPushButton::clicked, this, &TfrmReports::BitBtn1Click);
}

void TfrmReports::BitBtn1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(DvdListingLayout::pageLayout());
    // The printer is declared before the preview that points to it and so is destroyed after it.
    // exec() blocks until the preview closes, which keeps both alive while it paints.
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("qrMainPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TfrmReports::qrMainPaint);
    preview.exec();
}

void TfrmReports::qrMainPaint(QPrinter *printer)
{
    // The preview calls this from inside Qt's own code, which must not see an exception.
    try {
        const BusyCursor busy;
        m_qrMain.print(*printer);
    } catch (...) {
        showCurrentException();
    }
}
