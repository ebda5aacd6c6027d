// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "ModalScript.h"
#include "ScriptedSeam.h"
#include "browser/TfrmPassword.h"
#include "database/TDataMod.h"
#include "options/TNumberBox.h"
#include "options/TRadioGroup.h"
#include "options/TfrmChangePassword.h"
#include "options/TfrmOptions.h"
#include "settings/AppSettings.h"
#include "settings/CredentialStore.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace SN = SettingNames;

// The main window over a real catalogue and settings file, and the Options
// dialog opened from it. The dialog is shown without its modality so a test
// can drive it directly; the dialogs it opens itself are modal and are driven
// through a ModalScript.
class OptionsTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    std::unique_ptr<TfrmMain> w;
    std::unique_ptr<TfrmOptions> options;

    static inline const QString Factory = QStringLiteral("FACTORYPW");

    void TearDown() override
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass was left on";
        options.reset();
        w.reset();
    }

    // A fresh view of the settings file, so every read sees what was written.
    std::unique_ptr<SettingsStore> store() { return SettingsStore::openIni(db.home().settingsFile()); }

    // Parental values as the Options dialog would have written them.
    void storeParental(const QString &password, bool hic = true, bool hiol = true, int mpaa = 4, bool genre = true)
    {
        const auto s = store();
        s->writeString(InstallationKeys::FactoryPassword, Factory);
        AppSettings values = readAllSettings(*s).settings;
        // A stored hash of few rounds keeps the tests quick; the program reads
        // the rounds from the stored text.
        values.pcPassword = password.isEmpty()
            ? ParentalPassword()
            : ParentalPassword::fromStored(ParentalPassword::hash(password, QByteArray(16, 's'), 1000), {});
        values.pcHIC = hic;
        values.pcHIOL = hiol;
        values.pcADMPAA = mpaa;
        values.pcADGenre = genre;
        writeParentalSettings(*s, values);
    }

    TfrmMain &openWindow()
    {
        w = std::make_unique<TfrmMain>(db.home().folders(), store());
        w->attachDataModule(&db.dataMod());
        w->RunCollectionQuery(false);
        return *w;
    }

    // The window shown and activated: session parental control is set.
    TfrmMain &openAndActivate()
    {
        openWindow();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_TRUE(w->firstActivationDone());
        return *w;
    }

    // The credential store the dialog uses; the desktop's when empty.
    std::function<std::unique_ptr<ICredentialStore>()> credentialStore;

    TfrmOptions &openOptions()
    {
        if (!w)
            openWindow();
        OptionsServices services = w->optionsServices();
        if (credentialStore)
            services.credentialStore = credentialStore;
        options = std::make_unique<TfrmOptions>(*w, services, w.get());
        options->setWindowModality(Qt::NonModal);
        options->show();
        return *options;
    }

    template<typename T = QWidget>
    T *find(const char *name) const
    {
        T *child = options->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // At the left edge, where a check box or radio button has its indicator.
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void ok() { click(options->btnOK); }

    // The name of the control that the label with this caption belongs to,
    // among the labels inside root; "no label" when root holds none.
    static QString controlLabelled(const QWidget *root, const QString &caption)
    {
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->text() == caption)
                return label->buddy() ? label->buddy()->objectName() : QStringLiteral("no buddy");
        return QStringLiteral("no label");
    }
    bool accepted() const { return !options->isVisible() && options->result() == QDialog::Accepted; }

    // Every value of the settings file.
    QMap<QString, QString> snapshot()
    {
        QSettings ini(db.home().settingsFile(), QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString &key : ini.allKeys())
            values.insert(key, ini.value(key).toString());
        return values;
    }

    // Answers a password prompt with `typed`, or cancels it.
    static void answerPassword(ModalScript &script, const QString &typed, bool ok = true)
    {
        script.expect<TfrmPassword>([typed, ok](TfrmPassword *d) {
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("ebxPassword")), typed);
            click(d->findChild<QPushButton *>(ok ? QStringLiteral("bbtnOK") : QStringLiteral("bbtnCancel")));
        });
    }

    // Opens the parental sheet; with a password set, types it at the prompt.
    void openParentalSheet(const QString &typed = QString())
    {
        ModalScript script;
        if (!typed.isEmpty())
            answerPassword(script, typed);
        options->pcOptions->setCurrentWidget(options->tsParental);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(options->pcOptions->currentWidget(), options->tsParental);
        EXPECT_TRUE(options->parentalSheetOpened());
    }
};
