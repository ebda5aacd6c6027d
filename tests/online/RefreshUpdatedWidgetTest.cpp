// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "online/TfrmDVDRefreshUpdated.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the real dialog, built with three titles that are deliberately not in alphabetical order.
// The tests find its parts by object name through child(), and run it modally through runAnd()
// when the answer matters. Each test gets a new dialog.
class RefreshUpdatedWidgetTest : public ::testing::Test
{
protected:
    QStringList titles{QStringLiteral("Charlie"), QStringLiteral("Alpha"), QStringLiteral("Bravo")};
    TfrmDVDRefreshUpdated dialog{titles};

    // A wrong name or type is recorded as a failure that shows the name, and null is returned.
    template<typename T = QWidget>
    T *child(const char *name)
    {
        T *w = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Runs the dialog and acts on it once it shows.
    int runAnd(const std::function<void()> &act)
    {
        // Queued before exec(), which blocks until the dialog closes; the timer fires once its
        // event loop runs. The action has to close the dialog, or exec() does not return.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }
};

TEST_F(RefreshUpdatedWidgetTest, ShowsTheCountAndTheTitlesInRefreshOrder)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Refresh Updated DVD Profiles"));
    EXPECT_EQ(child<QLabel>("lblHowMany")->text(), QStringLiteral("There are 3 DVD profile(s) that have changed."));
    QListWidget *list = child<QListWidget>("lbxDetails");
    ASSERT_EQ(list->count(), 3);
    // The rows must keep the order given; a sorted list would start with "Alpha" instead of
    // "Charlie".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->text(), titles[i]);
    EXPECT_EQ(list->parentWidget()->objectName(), QStringLiteral("pnlDetails"));
    QCheckBox *images = child<QCheckBox>("cbxRefreshImages");
    // The trailing space belongs to the expected text.
    EXPECT_EQ(images->text(), QStringLiteral("Refresh existing cover images "));
    EXPECT_FALSE(images->isChecked());
    EXPECT_EQ(child<QPushButton>("btnYes")->text(), QStringLiteral("&Yes"));
    EXPECT_TRUE(child<QPushButton>("btnYes")->isDefault());
    EXPECT_EQ(child<QPushButton>("btnNo")->text(), QStringLiteral("&No"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(RefreshUpdatedWidgetTest, TheDetailsButtonOpensAndClosesTheList)
{
    QPushButton *details = child<QPushButton>("sbtnDetails");
    EXPECT_EQ(details->text(), QStringLiteral("&Details"));
    // The closed height is 136 and the open one 298. The list panel always exists and is merely
    // cut off by the smaller height, which is why its position is checked and not its visibility.
    EXPECT_EQ(dialog.height(), 136);
    EXPECT_GE(child("pnlDetails")->y(), 136) << "the list lies below the visible area";
    details->click();
    EXPECT_TRUE(details->isChecked());
    EXPECT_EQ(dialog.height(), 298);
    EXPECT_LE(child("pnlDetails")->geometry().bottom(), 298);
    details->click();
    EXPECT_EQ(dialog.height(), 136);
}

TEST_F(RefreshUpdatedWidgetTest, YesHasTheFocusAndReturnAnswersYesWithTheImageChoice)
{
    const int result = runAnd([this] {
        // Checked from inside the running dialog, because focus is settled only once it is shown.
        EXPECT_EQ(dialog.focusWidget(), child("btnYes"));
        child<QCheckBox>("cbxRefreshImages")->click();
        // Sent to the dialog and not to a button, so it is the default button that answers.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.refreshImages());
}

TEST_F(RefreshUpdatedWidgetTest, NoAndEscapeAnswerNo)
{
    // The same dialog is run twice, so this also shows that it can be opened again after an
    // answer.
    EXPECT_EQ(runAnd([this] { child<QPushButton>("btnNo")->click(); }), QDialog::Rejected);
    EXPECT_EQ(runAnd([this] { QTest::keyClick(&dialog, Qt::Key_Escape); }), QDialog::Rejected);
}

} // namespace
