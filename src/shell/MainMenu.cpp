// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainMenu.h"

#include "ToolbarIcons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// Builds the menu bar and then the toolbar of the main window, all in the constructor. Items and
// menus are stored in two hashes under their object names, and the lookup methods answer from
// these. The menus have to come first, because a toolbar button has no action of its own: it takes
// the one its menu item has registered. No signal is connected here, so the names are what ties an
// item to its command.
MainMenu::MainMenu(QMainWindow *window) : m_window(window)
{
    window->menuBar()->setObjectName(QStringLiteral("mnuMain"));

    QMenu *file = addMenu(QStringLiteral("File1"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuFileRestoreBackup"), QStringLiteral("Restore Catalogue from Backup..."));
    file->addSeparator();
    addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit Movara"));

    QMenu *listing = addMenu(QStringLiteral("Listing1"), QStringLiteral("&Listing"));
    addItem(listing, QStringLiteral("mnuListingExportCollectionListing"), QStringLiteral("E&xport Collection Listing..."));
    addItem(listing, QStringLiteral("mnuListingImportCollectionListing"), QStringLiteral("&Import Collection Listing..."));
    // CollectionListingCommands compares its sender with the action of this name. Under another
    // name the item would run the plain import, without the warning and the refresh.
    addItem(listing, QStringLiteral("mnuListingImportCollectionListingRefresh"),
            QStringLiteral("Import Collection Listing and Refresh from QMS..."));
    listing->addSeparator();
    addItem(listing, QStringLiteral("mnuListingImportForeign"), QStringLiteral("Import From Other Catalogue..."));
    addItem(listing, QStringLiteral("mnuListingExportCsv"), QStringLiteral("Export Collection as CSV..."));
    addItem(listing, QStringLiteral("mnuListingExportWebPage"), QStringLiteral("Export Collection as Web Page..."));

    QMenu *dvd = addMenu(QStringLiteral("DVD1"), QStringLiteral("&DVD"));
    // addItem returns the new action, so the shortcut can be set on it directly.
    addItem(dvd, QStringLiteral("mnuDVDAdd"), QStringLiteral("&Add to Collection..."))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    addItem(dvd, QStringLiteral("mnuDVDRemove"), QStringLiteral("&Remove from Collection"));
    addItem(dvd, QStringLiteral("mnuDVDEdit"), QStringLiteral("&Edit"));
    addItem(dvd, QStringLiteral("mnuDVDPersonalize"), QStringLiteral("&Personalize..."));
    dvd->addSeparator();
    addItem(dvd, QStringLiteral("mnuDVDUnlock"), QStringLiteral("&Unlock"));

    QMenu *reports = addMenu(QStringLiteral("Reports1"), QStringLiteral("&Reports"));
    addItem(reports, QStringLiteral("mnuReportsDVDListing"), QStringLiteral("&DVD Listing..."));

    QMenu *online = addMenu(QStringLiteral("Online1"), QStringLiteral("&Online"));
    addItem(online, QStringLiteral("mnuOnlineDVDProfiles"), QStringLiteral("View DVD &Profiles..."));
    addItem(online, QStringLiteral("mnuOnlineRefreshDVD"), QStringLiteral("&Refresh DVD Profile from QMS"));
    addItem(online, QStringLiteral("mnuOnlineRefreshUpdatedProfiles"), QStringLiteral("Refresh &Updated Profiles from QMS"));
    addItem(online, QStringLiteral("mnuOnlineUpdateTables"), QStringLiteral("Update &Tables from QMS"));
    online->addSeparator();
    addItem(online, QStringLiteral("mnuOnlineContributeDVD"), QStringLiteral("&Contribute DVD Profile..."));
    online->addSeparator();
    // The private addMenu puts menus on the menu bar only. A submenu therefore repeats its steps
    // by hand: name the menu, name its action and enter it in m_menus.
    QMenu *qmsSite = online->addMenu(QStringLiteral("QMS &Website"));
    qmsSite->setObjectName(QStringLiteral("mnuOnlineQMSWebsite"));
    qmsSite->menuAction()->setObjectName(QStringLiteral("mnuOnlineQMSWebsite"));
    m_menus.insert(qmsSite->objectName(), qmsSite);
    addItem(qmsSite, QStringLiteral("mnuOnlineQMSWebMainSite"), QStringLiteral("&QMS Main Site..."));
    addItem(qmsSite, QStringLiteral("mnuOnlineQMSWebMovaraPage"), QStringLiteral("&Movara Page"));
    addItem(qmsSite, QStringLiteral("mnuOnlineQMSWebSubmitBugEnh"), QStringLiteral("&Submit Bug or Enhancement"));
    QMenu *other = online->addMenu(QStringLiteral("&Other Websites"));
    other->setObjectName(QStringLiteral("mnuOnlineOtherWebsites"));
    other->menuAction()->setObjectName(QStringLiteral("mnuOnlineOtherWebsites"));
    // Without this entry menu() would not find the submenu, although it would still be shown.
    m_menus.insert(other->objectName(), other);
    addItem(other, QStringLiteral("mnuOnlineOtherIMDBThis"), QStringLiteral("IMDB Page for This Title"));

    QMenu *tools = addMenu(QStringLiteral("Tools1"), QStringLiteral("&Tools"));
    addItem(tools, QStringLiteral("mnuToolsOptions"), QStringLiteral("&Options..."));
    addItem(tools, QStringLiteral("mnuToolsPCEnableDisable"), QStringLiteral("Disable &Parental Control for Session..."));
    tools->addSeparator();
    addItem(tools, QStringLiteral("mnuSpecialDVDDef"), QStringLiteral("&DVD Stands For..."));

    // The maker's own menu: hidden, and its one item does nothing.
    QMenu *qms = addMenu(QStringLiteral("mnuQMS"), QStringLiteral("&QMS"));
    // Registered like the other items, so action() and commandActions() return it even though its
    // menu is hidden.
    addItem(qms, QStringLiteral("mnuQMSLockDVD"), QStringLiteral("L&ock DVD"));
    // The entry in the menu bar is the menu's action, so hiding that action removes the whole menu
    // from view.
    qms->menuAction()->setVisible(false);

    QMenu *help = addMenu(QStringLiteral("Help1"), QStringLiteral("&Help"));
    addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Movara..."));

    // Has to be set before the first addToolButton call, which adds to m_toolBar.
    m_toolBar = window->addToolBar(QStringLiteral("Toolbar"));
    // QMainWindow's saveState and restoreState recognize a toolbar by its object name, so the name
    // should stay stable.
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->addSeparator();
    // The first name picks the icon and names the button, the second finds the menu item. Here
    // tbDVDAddDVD shares the action mnuDVDAdd, so disabling that action greys out the menu item
    // and the button together.
    addToolButton(QStringLiteral("tbDVDAddDVD"), QStringLiteral("mnuDVDAdd"), QStringLiteral("Add DVD"));
    addToolButton(QStringLiteral("tbDVDEditDVD"), QStringLiteral("mnuDVDEdit"), QStringLiteral("Edit DVD"));
    m_toolBar->addSeparator();
    addToolButton(QStringLiteral("tbOnlineViewDVDProfiles"), QStringLiteral("mnuOnlineDVDProfiles"),
                  QStringLiteral("View online profiles"));
    addToolButton(QStringLiteral("tbRefreshDVD"), QStringLiteral("mnuOnlineRefreshDVD"),
                  QStringLiteral("Refresh DVD Profile from QMS"));
    addToolButton(QStringLiteral("tbRefreshUpdatedProfiles"), QStringLiteral("mnuOnlineRefreshUpdatedProfiles"),
                  QStringLiteral("Refresh updated DVD profiles from QMS"));
    addToolButton(QStringLiteral("tbOnlineContributeDVD"), QStringLiteral("mnuOnlineContributeDVD"),
                  QStringLiteral("Contribute DVD"));
    m_toolBar->addSeparator();
    addToolButton(QStringLiteral("tbToolsOptions"), QStringLiteral("mnuToolsOptions"), QStringLiteral("Options"));
}

// Gives null for a name that was never registered. The names are case-sensitive.
QAction *MainMenu::action(const QString &name) const { return m_actions.value(name); }

// Finds the submenus as well as the menus on the bar, and gives null for an unknown name.
QMenu *MainMenu::menu(const QString &name) const { return m_menus.value(name); }

// The order is that of the hash, not that of the menus. The actions that open menus and the
// separators are not included.
QList<QAction *> MainMenu::commandActions() const { return m_actions.values(); }

// Menu and menu action are separate objects, so both get the name and a search by object name can
// find either. A name used twice would replace the earlier entry in m_menus.
QMenu *MainMenu::addMenu(const QString &name, const QString &caption)
{
    QMenu *menu = m_window->menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    return menu;
}

QAction *MainMenu::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    // QMenu::addAction makes the menu the parent. Moving the action to the window makes it the
    // window's direct child and ties its lifetime to the window, while the menu goes on showing
    // it.
    a->setParent(m_window);
    m_actions.insert(name, a);
    return a;
}

// Requires that addItem has already registered actionName. Tooltip and icon go on the shared
// action, so a second button for the same action would overwrite those of the first.
void MainMenu::addToolButton(const QString &buttonName, const QString &actionName, const QString &hint)
{
    QAction *a = m_actions.value(actionName);
    a->setToolTip(hint);
    a->setIcon(toolbarIcon(buttonName));
    // The icon is meant for the button only; without this the menu item could show it too.
    a->setIconVisibleInMenu(false);
    m_toolBar->addAction(a);
    // The toolbar creates the button itself when the action is added. The button gets its own name
    // here, while the action keeps that of the menu item.
    if (QWidget *button = m_toolBar->widgetForAction(a))
        button->setObjectName(buttonName);
}
