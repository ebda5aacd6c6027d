// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueRows.h"

#include "widgets/TActivatingDialog.h"

#include <vector>

class QLineEdit;
class QPushButton;
class RecordGrid;
class TDataMod;

// "Assign " + kind word: picks one person of `directproduce` and adds or
// renames people there. Added and renamed names are stored at once, in
// whatever transaction is open (it starts none); Cancel keeps them.
//
// The profile edit creates it with the kind word "Director", shows it
// modally and, after OK, reads resultId() and resultName() (0 and the empty
// text when the list was empty). Storage errors propagate (MovaraError).
class TfrmDirectProduce : public TActivatingDialog
{
    Q_OBJECT
public:
    TfrmDirectProduce(TDataMod &dataMod, const QString &kindWord, QWidget *parent = nullptr);

    int resultId() const { return m_resultId; }
    QString resultName() const { return m_resultName; }

public Q_SLOTS:
    void FormActivate() override;
    void FormDeactivate() override;
    void ebxNameFilterChange();
    void bbtnAddNameClick();
    void bbtnEditNameClick();
    void bbtnOKClick();
    void done(int result) override;

private:
    void fillNames(int selectId);
    void filterOff();
    int selectedId() const;

    TDataMod &m_dataMod;
    QString m_kindWord;
    std::vector<DirectorRow> m_names;
    int m_resultId = 0;
    QString m_resultName;

    RecordGrid *m_dbgActors = nullptr;
    QLineEdit *m_ebxNameFilter = nullptr;
    QPushButton *m_bbtnAddName = nullptr;
    QPushButton *m_bbtnEditName = nullptr;
    QPushButton *m_bbtnDeleteName = nullptr;
    QPushButton *m_bbtnOK = nullptr;
    QPushButton *m_bbtnCancel = nullptr;
};
