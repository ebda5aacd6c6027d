// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "widgets/MainLayoutRules.h"

#include <QString>
#include <QStringList>

class QAction;
class QWidget;
class SettingsStore;
class TDataMod;
struct AppFolders;
struct AppSettings;

// What the panes and dialogs of the main window may ask of it. The main
// window implements it and hands it to the panes it creates; what lives on a
// higher floor than a pane (the online profiles, the dial-up session) is
// handed to the windows that need it by the main window itself, never through
// this interface. The references returned live as long as the window. Main
// thread only; storage errors propagate (MovaraError) to the caller.
class IMainWindow
{
public:
    // The window, as the parent of the dialogs a pane opens.
    virtual QWidget *widget() = 0;

    // --- what the window holds for the run -----------------------------------
    // Attached after the window is created; nullptr until then and at release.
    virtual TDataMod *dataModule() const = 0;
    virtual const AppFolders &folders() const = 0;
    virtual SettingsStore &settingsStore() = 0;
    virtual AppSettings &settings() = 0;
    virtual const AppSettings &settings() const = 0;
    // Reads every setting again (after the Options dialog), with the parental check.
    virtual void readAllSettings() = 0;
    virtual int actorNameFormat() const = 0;
    // Sets the actor name format for the run (0 or 1); the lists that show
    // actor names follow.
    virtual void setActorNameFormat(int format) = 0;
    virtual const MainLayoutRules::DesignSizes &designSizes() const = 0;
    virtual QStringList genreCodeList() const = 0;
    // A command of the menu and toolbar by its menu item's name; nullptr when
    // there is none.
    virtual QAction *command(const QString &name) const = 0;

    // --- the collection browser ------------------------------------------------
    // Builds and runs the collection query; with keepPosition the title list
    // stays on the same UPC when that row is still in the result.
    virtual void RunCollectionQuery(bool keepPosition) = 0;
    // Posts a refilter step to the query thread; returns at once.
    virtual void RequestRefilter() = 0;
    // The condition that keeps adult titles out while this session hides
    // them, for queries beside the collection query; empty otherwise.
    virtual QString hiddenTitlesCondition() const = 0;
    // Empties the title filter box and moves the title list to the title
    // with that UPC; stays where it is when none is shown.
    virtual void JumpToTitle(const QString &upc) = 0;
    // The two counts above the title list.
    virtual void setCounts(int total, int filtered) = 0;
    virtual void clearTitleFilter() = 0;
    virtual void focusTitleFilter() = 0;
    virtual void focusTitleList() = 0;
    virtual void showGeneralFilterPage() = 0;

    // --- the profile pane --------------------------------------------------------
    // The filmography dialogs of an actor and of a director.
    virtual void ShowActorCredits(int actorId, const QString &name) = 0;
    virtual void ShowDirectorCredits(int directorId, const QString &name) = 0;
    // Personalize a locked or corrupted profile, edit any other.
    virtual void EditOrPersonalizeCurrentProfile() = 0;
    virtual void ShowProfilePane(bool visible) = 0;
    // Hands the cover-image path prefix (images folder + UPC) to the cover
    // loader; newRequest when the loader is to load and be woken.
    virtual void HandOverCoverImages(const QString &prefix, bool newRequest) = 0;

protected:
    ~IMainWindow() = default;
};
