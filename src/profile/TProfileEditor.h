// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ProfileEditForm.h"
#include "ProfilePaneHosts.h"
#include "database/CollectionRow.h"

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QWidget;
class TDataMod;
class TProfileView;
class IMainWindow;
class TCoverImagePane;

// The profile pane as an editor: the edit sheet of the information block,
// the Save/Cancel bar, the actors bar, and the switch of the pane's other
// sheets between reading and editing. It edits a copy of the collection row
// (the row's edit state) and the view's audio track buffer; nothing reaches
// the table before Save.
//
// Created by the profile view, whose controls it uses; main thread only.
// Storage errors propagate (MovaraError) to the application's error handler
// with the edit still open.
class TProfileEditor : public QObject
{
    Q_OBJECT
public:
    TProfileEditor(IMainWindow &main, const ProfilePaneHosts &hosts, TCoverImagePane &covers, TProfileView &view);
    ~TProfileEditor() override;

    // Edits the current profile; answers with the locked message when the
    // profile may not be edited or an edit is already open.
    void EditCurrentProfile();
    // The end of adding a DVD by hand: the editor opens on `row`, which is
    // not in the table until Save, with the proposed number in its box.
    void EditNewProfile(const CollectionRow &row, int proposedNumber);
    void SetEditMode(bool on);

    bool editing() const;
    // The row as the editor holds it (the people dialogs write into it).
    const CollectionRow &editRow() const { return m_editRow; }
    // ID of the director picked during this edit; 0 when none was.
    int chosenDirector() const { return m_chosenDirector; }

    static const QString LockedMessage;

public Q_SLOTS:
    void bbtnInfoEditOKClick();
    void bbtnInfoEditCancelClick();
    void sbtnAudioClick();
    void bbtnAssignActorsClick();
    void bbtnDirectorEditClick();
    void bbtnInfoGenresEditClick();
    void bbtnInfoStudioEditClick();

private:
    void buildEditSheet();
    void buildBars();
    void connectControls();
    void fillEditControls();
    ProfileEditForm readForm() const;
    void showGenresAndStudios();
    void editAudioTrack(int track);
    void holdCommands(bool hold);
    // Escape cancels only while the editor is on screen, so that it never
    // competes with the large cover view's own Escape.
    void enableEscape();
    void setDiscDetailsEditable(bool on);
    // Reopens the collection query with its statement, on the UPC.
    void reopenOn(const QString &upc);
    TDataMod &dataMod();

    IMainWindow &m_main;
    ProfilePaneHosts m_hosts;
    TCoverImagePane &m_covers;
    TProfileView &m_view;
    CollectionRow m_editRow;
    bool m_newRow = false;
    int m_chosenDirector = 0;
    std::vector<std::pair<QPointer<QAction>, bool>> m_heldCommands;
    QShortcut *m_escape = nullptr;

    QLineEdit *m_ebxInfoEditName = nullptr;
    QLineEdit *m_ebxInfoEditProductionYear = nullptr;
    QLineEdit *m_ebxInfoEditDVDRelease = nullptr;
    QLineEdit *m_ebxInfoEditPurchaseDate = nullptr;
    QLineEdit *m_ebxInfoEditRunningTime = nullptr;
    QComboBox *m_cmbInfoEditMPAA = nullptr;
    QComboBox *m_cmbInfoEditCaseType = nullptr;
    QLineEdit *m_ebxInfoEditCollectionNumber = nullptr;
    QComboBox *m_cmbInfoEditRegion = nullptr;
    QPushButton *m_bbtnInfoGenresEdit = nullptr;
    QPushButton *m_bbtnInfoStudioEdit = nullptr;
    QLabel *m_lblInfoEditGenres = nullptr;
    QLabel *m_lblInfoEditStudios = nullptr;

    QPushButton *m_bbtnInfoEditOK = nullptr;
    QPushButton *m_bbtnInfoEditCancel = nullptr;
    QWidget *m_pnlActorsEdit = nullptr;
    QPushButton *m_bbtnAssignActors = nullptr;
    int m_barHeight = 0;
};
