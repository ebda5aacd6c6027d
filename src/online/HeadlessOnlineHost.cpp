// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HeadlessOnlineHost.h"

#include "settings/SettingsStore.h"

// The initialisers of m_settings and m_listLastReceived read through *m_store, so m_store has to
// stay declared before them: members are initialised in declaration order, whatever the order
// written here.
HeadlessOnlineHost::HeadlessOnlineHost(TDataMod &dataMod, const AppFolders &folders,
                                       std::unique_ptr<SettingsStore> store, QTextStream *progress)
    : m_dataMod(dataMod), m_folders(folders), m_store(std::move(store)),
      m_settings(readAllSettings(*m_store).settings), m_listLastReceived(readListLastReceived(*m_store)),
      m_transport(progress)
{
    m_folders.createWorkingFolders();
}

HeadlessOnlineHost::~HeadlessOnlineHost() = default;
