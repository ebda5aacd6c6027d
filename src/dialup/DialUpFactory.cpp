// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpNetworkManager.h"
#include "DialUpUnavailable.h"
#include "IDialUp.h"

#include <QDBusConnection>

// Chooses the layer once, from whether NetworkManager is registered at that moment; an object
// already returned does not switch if the service starts or stops later.
std::unique_ptr<IDialUp> makeDialUp(const QDBusConnection &bus)
{
    if (DialUpNetworkManager::isRunning(bus))
        return std::make_unique<DialUpNetworkManager>(bus);
    return std::make_unique<DialUpUnavailable>();
}

std::unique_ptr<IDialUp> makeSystemDialUp() { return makeDialUp(QDBusConnection::systemBus()); }
