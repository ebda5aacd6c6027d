// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the DVD listing, "DVD Stands For..." and the About box.
#include "TfrmMain.h"

#include "TfrmSplash.h"
#include "base/Seam.h"
#include "reports/DvdAcronym.h"
#include "reports/TfrmReports.h"

void TfrmMain::mnuReportsDVDListingClick()
{
    if (!m_dataMod)
        return;
    TfrmReports frmReports(*m_dataMod, this);
    frmReports.exec();
}

void TfrmMain::mnuSpecialDVDDefClick() { Seam::showInformation(DvdAcronym::message()); }

void TfrmMain::mnuHelpAboutClick()
{
    TfrmSplash about(this);
    about.setClickToClose(true);
    about.exec();
}
