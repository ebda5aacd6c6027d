// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class QGroupBox;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QWidget;

// The containers of the main window's frame that the profile view and its
// editor fill with controls or switch. The frame owns them and outlives the
// profile view.
struct ProfilePaneHosts
{
    QWidget *pnlLeft = nullptr;            // disabled while a profile is edited
    QWidget *pnlRight = nullptr;           // the editor's Escape works inside it
    QStackedWidget *pcInfoBigPic = nullptr;
    QWidget *tsInfo = nullptr;             // the profile sheet, a page of pcInfoBigPic
    QGroupBox *gbxInfo = nullptr;
    QStackedWidget *pcGenInfo = nullptr;
    QWidget *tsGenInfoView = nullptr;
    QWidget *tsGenInfoEdit = nullptr;
    QWidget *tsFeatures = nullptr;
    QWidget *pnlAudioVideo = nullptr;
    QPlainTextEdit *mmoInfoOverview = nullptr;
    QTabWidget *pcInfo = nullptr;          // "Images" and "Credits"
    QWidget *tsCredits = nullptr;
    QWidget *pnlCredits = nullptr;
    QWidget *pnlEditOKCancel = nullptr;    // the Save/Cancel bar, collapsed in view mode
};
