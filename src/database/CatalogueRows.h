// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Rows of the smaller tables, as the data module hands them out.

struct ActorRow
{
    int id = 0;
    QString firstName;
    QString middleName;
    QString lastName;
    QString fullName;  // calculated, 50 characters, in the current name format
};

struct DirectorRow
{
    int id = 0;
    QString firstName;
    QString lastName;
    QString fullName;  // calculated: first, a blank, last; 50 characters
};

struct StudioRow
{
    int id = 0;
    QString name;
};

// One row of the credits query: the actor joined with its assignment.
struct CreditRow
{
    int id = 0;          // actors.ID
    QString firstName;
    QString lastName;
    QString middleName;
    QString upc;
    int assignedId = 0;  // actorassgn.ID (ID_1)
    int num = 0;
    QString part;
    QString fullName;    // calculated, 75 characters
};

struct OnlineListRow
{
    QString upc;
    QString name;
    int productionYear = 0;
    QDate timestampDate;  // invalid when blank
    QTime timestampTime;  // invalid when blank
};

// A row of the stars-in or directs query (the latter has no role).
struct TitleCreditRow
{
    QString upc;
    QString name;
    QString part;
};
