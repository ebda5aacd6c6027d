// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QIcon>
#include <QObject>

class QModelIndex;
class QTableView;
class QToolButton;
class QWidget;
class TCollectionQuery;
class TTitleListModel;
class IMainWindow;

// The title list `dbgCollection` over the collection query, with the sort
// buttons "Name" and "Num" above it. The list follows the query's current row
// and moves it when the user moves the selection.
//
// Owned by the main window (as a child object); its controls live in `host`
// (pnlCollectionView). Main thread only.
class TTitleList : public QObject
{
    Q_OBJECT
public:
    TTitleList(IMainWindow &main, QWidget *host);

    // The data module arrived (or went away: nullptr).
    void setQuery(TCollectionQuery *query);

    int sortMode() const { return m_sortMode; }
    // The single way to change the order: pictures, then a rerun keeping the
    // current title.
    void SetSortMode(int mode);

    QTableView *grid() const { return m_dbgCollection; }
    const QIcon &arrowDown() const { return m_arrowDown; }
    const QIcon &arrowUp() const { return m_arrowUp; }

public Q_SLOTS:
    void sbtnCollectionNameClick();
    void sbtnCollectionNumClick();
    void dbgCollectionDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followQuery();
    void selectionMoved(const QModelIndex &current);
    void applyColumnsRule();

    IMainWindow &m_main;
    QWidget *m_host;
    TCollectionQuery *m_query = nullptr;
    TTitleListModel *m_model;
    QTableView *m_dbgCollection;
    QWidget *m_header;
    QToolButton *m_sbtnCollectionName;
    QToolButton *m_sbtnCollectionNum;
    QIcon m_arrowDown;
    QIcon m_arrowUp;
    int m_sortMode = 0;
    bool m_following = false;
};
