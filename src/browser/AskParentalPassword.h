// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class ParentalPassword;
class QWidget;

// True when no password is set, or when the user types it (compared in upper
// case). Cancel gives false; a wrong password gives false after a 3-second
// pause under the hourglass (through the seam's clock) and the message
// "Incorrect password entered.".
bool AskParentalPassword(const ParentalPassword &password, QWidget *parent);
