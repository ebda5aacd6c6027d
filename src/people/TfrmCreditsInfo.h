// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueRows.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class RecordGrid;
class IMainWindow;

// The filmography of one person within the collection: "Actor Information"
// (the titles on which the actor is credited, with the role) or "Director
// Information" (the titles the director directed). It reads only. "&Jump to
// Title" hands the selected title's UPC (or the empty text when the list is
// empty) to `jumpToTitle` and closes with OK.
class TfrmCreditsInfo : public QDialog
{
    Q_OBJECT
public:
    enum class Person { Actor, Director };

    TfrmCreditsInfo(Person person, const QString &name, std::vector<TitleCreditRow> titles,
                    std::function<void(const QString &upc)> jumpToTitle, QWidget *parent = nullptr);

    // The entry points: build the list with the hourglass showing, then show
    // the dialog modally over the main window. Storage errors propagate
    // (MovaraError) with the normal cursor restored.
    static void ShowActorCredits(IMainWindow &main, int actorId, const QString &name);
    static void ShowDirectorCredits(IMainWindow &main, int directorId, const QString &name);

public Q_SLOTS:
    void btnJumpToTitleClick();

protected:
    bool event(QEvent *event) override;

private:
    std::vector<TitleCreditRow> m_titles;
    std::function<void(const QString &)> m_jumpToTitle;
    QLabel *m_lblName;
    QLabel *m_lblJob;
    RecordGrid *m_dbgTitles;
    QPushButton *m_btnJumpToTitle;
    QPushButton *m_btnClose;
};
