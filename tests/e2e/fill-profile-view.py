#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
#
# Fills a provisioned catalogue with one profile that shows every part of the
# profile view: a loan, a review, three studios, three genres, audio tracks,
# credits and a service contributor with a link, plus a second, plain title.
# usage: fill-profile-view.py CATALOGUE LOCKED_MARK
import datetime
import sqlite3
import sys

path, locked_mark = sys.argv[1], int(sys.argv[2])
due = (datetime.date.today() + datetime.timedelta(days=3)).isoformat()
db = sqlite3.connect(path)
db.executemany("INSERT INTO studios (ID, NAME) VALUES (?, ?)",
               [(1, "Lantern Pictures"), (2, "Northgate Films"), (3, "Blue Harbor")])
db.execute("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (1, 'Maren', 'Ostrova')")
db.executemany("INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, ?, ?)",
               [(1, "Jonah", "", "Whitlock"), (2, "Ada", "May", "Corrigan"),
                (3, "Felix", "", "Barros"), (4, "Ines", "", "Halvorsen")])
db.executemany("INSERT INTO actorassgn (UPC, ID, PART) VALUES ('0123456789', ?, ?)",
               [(1, "Captain Elias Ward"), (2, "Nora Ward"), (3, "The Harbour Master"), (4, "Lighthouse Keeper")])
db.execute("""INSERT INTO collection (UPC, NAME, PRODUCTION_YEAR, DVD_RELEASE, PURCH_DATE, COLLECTION_NUMBER,
    RUNNING_TIME, MPAA_ID, STUDIO_ID1, STUDIO_ID2, STUDIO_ID3, DIRECTOR_ID, GENRE_ID1, GENRE_ID2, GENRE_ID3,
    REVIEW_ID, CASE_ID, CONTRIBUTOR, ASPECT_RATIO, REGION, FRMT_LBX, FRMT_PNS, FRMT_FULLFRM, FRMT_16X9,
    FRMT_DUALSIDE, FRMT_DUALLYR, FTR_SCENEACC, FTR_COMMENTARY, FTR_TRAILER, FTR_DELETED, FTR_MAKINGOF,
    FTR_PRODNOTES, FTR_GAME, FTR_OTHER, STL_ENGLISH, STL_FRENCH, STL_SPANISH, STL_JAPANESE, STL_CHINESE,
    STL_OTHER, AUDIO_LANG_1, AUDIO_COMP_1, AUDIO_CHANNELS_1, AUDIO_LANG_2, AUDIO_COMP_2, AUDIO_CHANNELS_2,
    AUDIO_LANG_3, AUDIO_COMP_3, AUDIO_CHANNELS_3, OVERVIEW, LOANED_TO, LOANED_DUE, LOANED_TO_LAST, CRC,
    CONTRIBUTOR_LINK)
    VALUES ('0123456789', 'Harbour Lights & Shadows', 1998, '2001-03-15', '2002-07-04', 42,
    135, 3, 1, 2, 3, 1, 7, 17, 16,
    7, 1, 'Quillmark Demo', '2.35', 1, 1, 0, 0, 1,
    0, 1, 1, 1, 1, 0, 1,
    0, 0, 'Photo gallery', 1, 1, 1, 0, 0,
    0, 1, 1, 1, 2, 1, 2,
    6, 1, 2, 'A harbour pilot returns to the town he left and finds the old lighthouse dark.', 'Pat Doyle', ?, '', ?,
    'www.example.com/demo')""", (due, locked_mark))
db.execute("INSERT INTO collection (UPC, NAME, COLLECTION_NUMBER) VALUES ('9876543210', 'Winter Garden', 7)")
db.commit()
db.close()
