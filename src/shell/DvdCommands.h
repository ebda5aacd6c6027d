// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>
#include <QString>

class TfrmMain;

// The "&DVD" menu's commands of the main window: adding a DVD (from the
// service or typed in), removing it, editing it and personalizing it, and
// the title list's double-click. Owned by the main window (as a child
// object), which connects the menu items to these slots. Storage and
// transfer errors propagate (MovaraError) to the application's error handler.
class DvdCommands : public QObject
{
    Q_OBJECT
public:
    explicit DvdCommands(TfrmMain &window);

    // The owner's collection number and review of the current profile.
    void PersonalizeCurrentProfile();
    // The same for the profile with this UPC (a DVD just fetched).
    void PersonalizeProfile(const QString &upc);
    // The proposed collection number: the first free one, as the walk over
    // the numbers in ascending order finds it.
    int NextCollectionNumber();
    // Personalize for a Locked or Corrupted profile, Edit for any other.
    void EditOrPersonalizeCurrentProfile();

public Q_SLOTS:
    void mnuDVDAddClick();
    void mnuDVDRemoveClick();
    void mnuDVDEditClick();
    void mnuDVDPersonalizeClick();

private:
    TfrmMain &m_window;
};
