// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "GTestQt.h"
#include "ModalScript.h"
#include "PeopleTables.h"
#include "ScriptedSeam.h"
#include "database/TDataMod.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The people dialogs over a real catalogue, driven by object name. Dialogs
// that the dialog under test opens are answered by `script`; messages by
// the scripted prompter.
class PeopleDialogTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    ModalScript script;

    void TearDown() override
    {
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0) << "expected dialogs that never showed";
    }

    // Shows a dialog (not modally) and waits until it is active.
    static void showActive(QWidget &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    template<typename T = QWidget>
    static T *child(const QWidget *parent, const char *name)
    {
        T *w = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // What a person sees in the name dialog once the window system has made
    // it active (the offscreen platform does that only when asked): the caret
    // after the first name, nothing selected; a key typed then goes after
    // the name. Records the first name as typed on and cancels.
    static void typeAfterTheFirstName(QWidget *dialog, QString &typed)
    {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *first = child<QLineEdit>(dialog, "ebxFirst");
        EXPECT_TRUE(first->hasFocus());
        EXPECT_FALSE(first->hasSelectedText()) << first->selectedText().toStdString();
        EXPECT_EQ(first->cursorPosition(), first->text().size());
        QTest::keyClick(first, Qt::Key_E);
        typed = first->text();
        click(dialog, "bbtnCancel");
    }

    // Clicks a button and lets the dialogs it opens be answered.
    static void click(const QWidget *parent, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
    }

    // The texts of one column of a grid, top to bottom.
    static QStringList column(const QAbstractItemView *grid, int column = 0)
    {
        QStringList texts;
        const QAbstractItemModel *model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, column).data().toString();
        return texts;
    }
    static int selectedRow(const QAbstractItemView *grid)
    {
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    static QString selectedText(const QAbstractItemView *grid, int column = 0)
    {
        const int row = selectedRow(grid);
        return row < 0 ? QString() : grid->model()->index(row, column).data().toString();
    }
    static void selectRow(QAbstractItemView *grid, int row)
    {
        const QModelIndex index = grid->model()->index(row, 0);
        grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    static void doubleClickRow(QAbstractItemView *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static QStringList list(std::initializer_list<const char *> items)
    {
        QStringList out;
        for (const char *i : items)
            out << QString::fromUtf8(i);
        return out;
    }
};
