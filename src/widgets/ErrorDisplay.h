// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// Shows the text of the exception in flight as an error message, through the
// seam's prompter. Call only from inside a catch block.
void showCurrentException();
