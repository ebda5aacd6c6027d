// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ChosenSlots.h"
#include "PickList.h"

#include <QDialog>
#include <vector>

class CollectionRow;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDataMod;

// "Assign Genres" / "Assign Studios": up to three genre codes or studio IDs
// of the collection row being edited, kept in order without gaps. It reads
// the three columns of `row` when it opens and writes them back on OK (an
// empty slot writes 0); it never stores the row: the profile edit does on
// Save. Cancel writes nothing. The row must outlive the dialog.
class TfrmGenreStudio : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Genre, Studio };

    TfrmGenreStudio(TDataMod &dataMod, Mode mode, CollectionRow &row, QWidget *parent = nullptr);

    const ChosenSlots &chosen() const { return m_chosen; }
    const std::vector<PickEntry> &pickList() const { return m_entries; }

public Q_SLOTS:
    void FormActivate();
    void FormDeactivate();
    void ebxFilterChange();
    void sbtnClearFilterClick();
    void bbtnAssignClick();
    void bbtnRemoveClick();
    void bbtnOKClick();
    void sgChosenClick();
    void done(int result) override;

protected:
    bool event(QEvent *event) override;

private:
    void build();
    void showSlotNames();
    void buildPickList();
    void updateButtons();
    int selectedSlot() const;
    QString slotName(int value);

    TDataMod &m_dataMod;
    Mode m_mode;
    CollectionRow &m_row;
    ChosenSlots m_chosen;
    QString m_filterText;
    std::vector<PickEntry> m_entries;
    bool m_opened = false;

    QListWidget *m_lbxGenresStudios = nullptr;
    QLineEdit *m_ebxFilter = nullptr;
    QToolButton *m_sbtnClearFilter = nullptr;
    QTableWidget *m_sgChosen = nullptr;
    QPushButton *m_bbtnAssign = nullptr;
    QPushButton *m_bbtnRemove = nullptr;
    QPushButton *m_bbtnOK = nullptr;
    QPushButton *m_bbtnCancel = nullptr;
};
