// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "DvdListingReport.h"

#include <QDialog>

class QPrinter;
class QPushButton;
class TDataMod;

// The report window: runs the report query as it is created and holds the
// listing qrMain, which only its preview shows. Creation throws MovaraError
// when the query fails.
class TfrmReports : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReports(TDataMod &dataMod, QWidget *parent = nullptr);

    const DvdListingReport &qrMain() const { return m_qrMain; }

public Q_SLOTS:
    // Opens the print preview of qrMain; it pages and prints on its own.
    void BitBtn1Click();

private Q_SLOTS:
    void qrMainPaint(QPrinter *printer);

private:
    void connectControls();

    DvdListingReport m_qrMain;
    QPushButton *m_BitBtn1 = nullptr;
};
