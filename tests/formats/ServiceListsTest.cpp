// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "ScriptedSeam.h"
#include "database/TDataMod.h"
#include "formats/ExchangeDateTime.h"
#include "formats/ExchangeFormat.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"
#include "settings/AppSettings.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <QSignalSpy>

namespace {

using Fixtures::ProfileListEntry;

// Feeds the readers of the profile list and of the actor, studio and director tables with files
// from the fixture writers, then looks at the catalogue, the stored settings, the messages shown
// and the progress reported. RecordingProgress keeps the progress calls as one ordered list of
// strings, so a test can compare the whole sequence. ServiceListsTest holds the shared state: a
// test puts old rows in, writes a file, processes it and checks what became of both. A damaged
// file must leave the rows and the recorded time as they were. NameTableTest builds on the same
// fixture with a file of its own.
class RecordingProgress final : public ITransferProgress
{
public:
    void BeginTask(const QString &text) override { events << QStringLiteral("task ") + text; }
    void SetTaskProgress(quint8 p) override { events << QStringLiteral("task %1").arg(p); }
    void SetTotalProgress(quint8 p) override { events << QStringLiteral("total %1").arg(p); }
    QStringList events;
};

// The defaults describe an entry that each rule set in the Rules table lets through, so a test
// changes only the value it is about. The year is text because the file carries it as text.
ProfileListEntry entry(const QByteArray &upc, qint32 mpaa = 1, quint8 adult = 0, const QByteArray &year = "2000")
{
    return ProfileListEntry{upc, "Title " + upc, year, 40000.5, mpaa, adult};
}

class ServiceListsTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    // Refers into db, and settings and file below take their paths from db.home() in their
    // initialisers. Members are built in the order of declaration, so db has to stay above them.
    TDataMod &dm = db.dataMod();
    std::unique_ptr<SettingsStore> settings = SettingsStore::openIni(db.home().settingsFile());
    RecordingProgress progress;
    QString file = db.home().file(QStringLiteral("dvds.dod"));
    // With hiding off, the level and the genre flag have no effect and nothing is left out.
    OnlineListRules showAll{false, 0, false};

    void writeList(const Fixtures::ProfileList &list) { Fixtures::writeExchangeFile(file, list.fieldStream()); }

    // An empty result means the list was not taken because of its format. Damaged content is
    // reported by an exception instead.
    std::optional<QDateTime> process(const OnlineListRules &rules)
    {
        return ProcessProfileList(file, dm, rules, progress, *settings);
    }

    // Sorted as text, so comparisons do not depend on the order in which the list returns its
    // rows. Expected lists must be in text order too.
    QStringList onlineUpcs()
    {
        QStringList upcs;
        for (const OnlineListRow &r : dm.onlineList())
            upcs << r.upc;
        upcs.sort();
        return upcs;
    }

    // The OLD prefix shows at a glance whether the earlier list survived or was replaced.
    void fillOnlineList(int rows)
    {
        for (int i = 0; i < rows; ++i)
            dm.insertOnlineList(OnlineListRow{QStringLiteral("OLD%1").arg(i), QStringLiteral("Old"), 1990, {}, {}});
    }

    QString lastReceived() { return settings->readString(SettingNames::DVDListLastReceived); }
};

TEST_F(ServiceListsTest, EntriesReplaceTheOnlineListWithTheirStampsSplit)
{
    fillOnlineList(3);
    // The file carries date and time as one number; the row keeps them in two columns, checked
    // separately below.
    const double stamp = ExchangeDateTime::fromDateTime(QDateTime(QDate(2005, 6, 7), QTime(13, 14, 15)));
    Fixtures::ProfileList list;
    // The title has 45 characters, five more than the column holds.
    list.entries = {ProfileListEntry{"0123456789", QByteArray(45, 't'), "1999", stamp, 1, 0},
                    ProfileListEntry{"2", "Caf\xe9", "abc", 0, 1, 0}};
    writeList(list);
    const std::optional<QDateTime> received = process(showAll);
    ASSERT_TRUE(received);
    // The time comes from the seam's clock, not the system's, so it can be compared exactly.
    EXPECT_EQ(*received, seam.clock().now());
    const std::vector<OnlineListRow> rows = dm.onlineList();
    ASSERT_EQ(rows.size(), 2u);
    // The second entry of the file comes first here, since the rows do not keep the file's order.
    // Its byte \xe9 has to be read as Latin-1 to become the accented letter.
    EXPECT_EQ(rows[0].name, QStringLiteral(u"Café"));
    EXPECT_EQ(rows[0].productionYear, 0);  // "abc"
    // A stamp of 0 leaves the date unset and is not an error.
    EXPECT_FALSE(rows[0].timestampDate.isValid());
    EXPECT_EQ(rows[1].upc, QStringLiteral("0123456789"));
    EXPECT_EQ(rows[1].name, QString(40, QLatin1Char('t')));  // cut to the column's width
    EXPECT_EQ(rows[1].productionYear, 1999);
    EXPECT_EQ(rows[1].timestampDate, QDate(2005, 6, 7));
    EXPECT_EQ(rows[1].timestampTime, QTime(13, 14, 15));
    // The setting is stored as text, so it is parsed back before it is compared.
    EXPECT_EQ(parseLocalDateTime(lastReceived()), QDateTime(seam.clock().now().date(), QTime(10, 0)));
    EXPECT_TRUE(seam.prompter().texts().isEmpty());
}

TEST_F(ServiceListsTest, EntriesWhoseUpcCannotBeUsedArePassedOverAndCountedInOneMessage)
{
    fillOnlineList(2);
    Fixtures::ProfileList list;
    // Two of the six entries are usable. Of the other four, one is empty, one has 13 characters,
    // and two hold a path separator.
    list.entries = {entry("1"), entry("../../x"), entry(""), entry("0123456789012"), entry("a\\b"), entry("5")};
    writeList(list);
    ASSERT_TRUE(process(showAll));
    EXPECT_EQ(onlineUpcs(), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    // One message covers the whole list, with a line for each reason that occurred, instead of one
    // message per entry.
    EXPECT_EQ(seam.prompter().texts(),
              QStringList{QStringLiteral("4 entries of the DVD profile list were passed over because their UPC cannot be used:\r"
                                         "1 with an empty UPC\r"
                                         "2 with a UPC holding a path separator, \"..\" or a control character\r"
                                         "1 with a UPC longer than 10 characters")});
    // A warning, not an error, because the rest of the list was taken and its time recorded.
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Warning);
    EXPECT_EQ(parseLocalDateTime(lastReceived()), QDateTime(seam.clock().now().date(), QTime(10, 0)));
    // Entries passed over still count as processed; otherwise the total would stop short of 100.
    EXPECT_EQ(progress.events.last(), QStringLiteral("total 100"));

    // One such entry alone, a long UPC that would otherwise be cut to another's.
    list.entries = {entry("0123456789"), entry("0123456789XYZ")};
    writeList(list);
    ASSERT_TRUE(process(showAll));
    EXPECT_EQ(onlineUpcs(), QStringList{QStringLiteral("0123456789")});
    // A single entry needs the singular wording, and reasons that did not occur are not listed
    // with a zero.
    EXPECT_EQ(seam.prompter().texts().last(),
              QStringLiteral("1 entry of the DVD profile list was passed over because its UPC cannot be used:\r"
                             "1 with a UPC longer than 10 characters"));
}

TEST_F(ServiceListsTest, ACountOfZeroEmptiesTheListReportsNoProgressAndStillRecordsTheTime)
{
    fillOnlineList(2);
    // A list without entries is a valid list, not a failure, so the two old rows must go.
    writeList(Fixtures::ProfileList{});
    EXPECT_TRUE(process(showAll));
    EXPECT_EQ(dm.onlineListCount(), 0);
    // The task is announced, but there are no entries from which a percentage could be formed.
    EXPECT_EQ(progress.events, QStringList{QStringLiteral("task Processing DVD profile list:")});
    EXPECT_FALSE(lastReceived().isEmpty());
}

TEST_F(ServiceListsTest, ALaterFormatShowsTheMessageAndKeepsTheOldList)
{
    fillOnlineList(2);
    Fixtures::ProfileList list;
    // The default format is the one the reader knows; 2 is already too new.
    list.format = 2;
    list.entries = {entry("1")};
    writeList(list);
    // Nothing is thrown here: the reader shows the message itself and returns an empty result.
    EXPECT_FALSE(process(showAll));
    EXPECT_EQ(onlineUpcs(), (QStringList{QStringLiteral("OLD0"), QStringLiteral("OLD1")}));
    EXPECT_EQ(seam.prompter().texts(), QStringList{ExchangeFormat::NewerFormatMessage});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    // Asking for the key, not its value, shows that the setting was never written.
    EXPECT_FALSE(settings->contains(SettingNames::DVDListLastReceived));
}

TEST_F(ServiceListsTest, ProgressForFourEntries)
{
    Fixtures::ProfileList list;
    // The second entry has another rating, but each of the four must give a step of progress
    // whatever the rules decide about it.
    list.entries = {entry("1"), entry("2", 6), entry("3"), entry("4")};
    writeList(list);
    process(OnlineListRules{});
    // The task moves by a quarter for each entry. The total starts from 20 and shares out the
    // remaining 80: after the first entry 20 + 80 / 4 = 40, then 60, 80 and 100.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("task Processing DVD profile list:"),
                                            QStringLiteral("task 25"), QStringLiteral("total 40"),
                                            QStringLiteral("task 50"), QStringLiteral("total 60"),
                                            QStringLiteral("task 75"), QStringLiteral("total 80"),
                                            QStringLiteral("task 100"), QStringLiteral("total 100")}));
}

TEST_F(ServiceListsTest, ControlsFollowTheListOnceAfterItWasReplaced)
{
    fillOnlineList(2);
    Fixtures::ProfileList list;
    for (int i = 0; i < 50; ++i)
        list.entries << entry(QByteArray::number(i));
    writeList(list);
    // Attached only now, so that the changes made by fillOnlineList are not counted.
    QSignalSpy changes(&dm, &TDataMod::onlineListChanged);
    process(showAll);
    // Fifty inserts and the emptying before them must reach the controls as one signal, sent when
    // the new list is complete.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(dm.onlineListCount(), 50);
}

struct RuleCase
{
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters and
    // digits only.
    const char *name;
    OnlineListRules rules;
    QStringList taken;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the struct as raw bytes. It has to stay in the same namespace as RuleCase.
void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }

// The base fixture is already a ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AdultRuleTest : public ServiceListsTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(AdultRuleTest, TheStoredParentalSettingsDecideWhatIsLeftOut)
{
    Fixtures::ProfileList list;
    // UPC = rating, "G" marks the adult-genre byte.
    list.entries = {entry("1"), entry("1G", 1, 1), entry("5", 5), entry("6", 6), entry("6G", 6, 1), entry("7", 7)};
    writeList(list);
    process(GetParam().rules);
    // Sorted the same way as onlineUpcs(), so the table may list its UPCs in a different order.
    QStringList expected = GetParam().taken;
    expected.sort();
    EXPECT_EQ(onlineUpcs(), expected);
}

// The rules are the hide switch, the level and the genre flag. Level 1 leaves out rating 6, level
// 2 ratings 5 and 6, level 3 ratings 6 and 7, and level 4 all three; 0 and the unknown 9 leave out
// nothing by rating. The genre flag also removes entries with the genre byte, so {true, 2, true}
// drops 1G as well and keeps 1 and 7. With the switch off, even level 4 with the flag removes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdultRuleTest,
    ::testing::Values(
        RuleCase{"HideOff", {false, 4, true}, {"1", "1G", "5", "6", "6G", "7"}},
        RuleCase{"NoneByRating", {true, 0, false}, {"1", "1G", "5", "6", "6G", "7"}},
        RuleCase{"Adult", {true, 1, false}, {"1", "1G", "5", "7"}},
        RuleCase{"AdultOrNc17", {true, 2, false}, {"1", "1G", "7"}},
        RuleCase{"AdultOrNc17WithGenre", {true, 2, true}, {"1", "7"}},
        RuleCase{"AdultOrNotRated", {true, 3, false}, {"1", "1G", "5"}},
        RuleCase{"All", {true, 4, false}, {"1", "1G"}},
        RuleCase{"AllWithGenre", {true, 4, true}, {"1"}},
        RuleCase{"GenreOnly", {true, 0, true}, {"1", "5", "6", "7"}},
        RuleCase{"UnknownLevel", {true, 9, false}, {"1", "1G", "5", "6", "6G", "7"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnlineListRulesTest, ComeFromTheStoredSettings)
{
    AppSettings s;
    s.pcHIOL = false;
    s.pcADMPAA = 3;
    s.pcADGenre = false;
    const OnlineListRules r = OnlineListRules::from(s);
    EXPECT_FALSE(r.hideAdult);
    EXPECT_EQ(r.adultMpaaLevel, 3);
    EXPECT_FALSE(r.adultGenre);
}

TEST_F(ServiceListsTest, ADamagedListKeepsTheOldListAndTheOldTime)
{
    fillOnlineList(3);
    Fixtures::ProfileList list;
    // The years vary from entry to entry, for instance 7919 % 3000 = 1919 for the second, so the
    // content is not one repeated pattern.
    for (int i = 0; i < 20000; ++i)
        list.entries << entry(QByteArray::number(i), 1, 0, QByteArray::number(i * 7919 % 3000));
    const QByteArray bytes = Fixtures::exchangeFile(list.fieldStream());
    Fixtures::writeFile(file, bytes.left(bytes.size() / 2));
    // A known text is stored first, so that a time left alone can be told from one that was
    // cleared or rewritten.
    settings->writeString(SettingNames::DVDListLastReceived, QStringLiteral("before"));
    EXPECT_TRUE(errorOf([&] { process(showAll); }).contains(QStringLiteral("ends before")));
    EXPECT_EQ(onlineUpcs(), (QStringList{QStringLiteral("OLD0"), QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    EXPECT_EQ(lastReceived(), QStringLiteral("before"));
    // The rollback must be complete; a transaction left open would take in whatever is written
    // next.
    EXPECT_FALSE(dm.inTransaction());
}

TEST_F(ServiceListsTest, HostileListsAreRefusedWithAClearError)
{
    fillOnlineList(1);
    settings->writeString(SettingNames::DVDListLastReceived, QStringLiteral("before"));
    Fixtures::ProfileList huge;
    huge.entries = {entry("1")};
    // The count claims two billion entries while one follows. It must be checked against what the
    // file can hold before it is relied on.
    huge.count = 2000000000;
    writeList(huge);
    EXPECT_TRUE(errorOf([&] { process(showAll); }).contains(QStringLiteral("more than it can hold")));
    EXPECT_EQ(onlineUpcs(), QStringList{QStringLiteral("OLD0")});

    Fixtures::ProfileList badStamp;
    // The first entry is good and only the second has a stamp beyond any date. Finding the old
    // list unchanged shows that the whole import is given up, whereas an unusable UPC costs only
    // its own entry.
    badStamp.entries = {entry("1"), ProfileListEntry{"2", "Title", "2000", 1e300, 1, 0}};
    writeList(badStamp);
    EXPECT_TRUE(errorOf([&] { process(showAll); }).contains(QStringLiteral("the stamp of 2 is not a date")));
    EXPECT_EQ(onlineUpcs(), QStringList{QStringLiteral("OLD0")});
    EXPECT_EQ(lastReceived(), QStringLiteral("before"));
}

TEST_F(ServiceListsTest, AControlThatCannotFollowTheListIsAnErrorNotACrash)
{
    Fixtures::ProfileList list;
    list.entries = {entry("1"), entry("2")};
    writeList(list);
    // The listener throws while the signal is being delivered, standing in for a view that cannot
    // refresh.
    const QMetaObject::Connection failing = QObject::connect(
        &dm, &TDataMod::onlineListChanged, [] { throw MovaraError(QStringLiteral("The list view failed.")); });
    EXPECT_EQ(errorOf([&] { process(showAll); }), QStringLiteral("The list view failed."));
    // The new rows stay, because the replacement was already complete when the controls were told
    // of it.
    EXPECT_EQ(onlineUpcs(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // A damaged list: its own error comes through, the control's is dropped.
    const QByteArray bytes = Fixtures::exchangeFile(list.fieldStream());
    Fixtures::writeFile(file, bytes.left(bytes.size() - 3));
    EXPECT_TRUE(errorOf([&] { process(showAll); }).contains(QStringLiteral("ends before")));

    // The controls follow the list again.
    QObject::disconnect(failing);
    // The throwing listener had to be disconnected first, or the next change would raise its error
    // again.
    QSignalSpy changes(&dm, &TDataMod::onlineListChanged);
    dm.emptyOnlineList();
    // After two failed runs a single change must signal at once, which shows that notifications
    // were not left switched off.
    EXPECT_EQ(changes.count(), 1);
}

class NameTableTest : public ServiceListsTest
{
protected:
    QString tableFile = db.home().file(QStringLiteral("table.dod"));
};

TEST_F(NameTableTest, ActorsThatDifferOnlyInCaseAreNotAddedAndNewOnesKeepTheirSpelling)
{
    const int keanu = db.addActor(QStringLiteral("Keanu"), QString(), QStringLiteral("Reeves"));
    // The first entry matches the existing actor when case is ignored. The second is new, and the
    // third matches the second, so names added in this run must be found as well. The fourth has
    // no middle name and therefore counts as another person.
    Fixtures::writeExchangeFile(tableFile, Fixtures::ActorTable{{{"KEANU", "", "reeves"},
                                                                 {"Carrie", "Frances", "Fisher"},
                                                                 {"carrie", "FRANCES", "fisher"},
                                                                 {"Carrie", "", "Fisher"}}}
                                               .fieldStream());
    ProcessActorTable(tableFile, dm, progress);
    QStringList names;
    for (const ActorRow &a : dm.actors())
        names << QStringLiteral("%1 %2|%3|%4").arg(a.id).arg(a.firstName, a.middleName, a.lastName);
    // Only two ids are used up, 2 and 3; the entries that matched took none. The rows come in the
    // order of the names, not of the ids.
    EXPECT_EQ(names, (QStringList{QStringLiteral("3 Carrie||Fisher"), QStringLiteral("2 Carrie|Frances|Fisher"),
                                  QStringLiteral("1 Keanu||Reeves")}));
    EXPECT_EQ(dm.findActor(keanu)->firstName, QStringLiteral("Keanu"));
    // Entries that add nothing still advance the task. No total is reported for a name table.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("task Processing actor import:"), QStringLiteral("task 25"),
                                            QStringLiteral("task 50"), QStringLiteral("task 75"),
                                            QStringLiteral("task 100")}));
}

TEST_F(NameTableTest, ThreeNewStudiosInATableOfTenGetElevenToThirteen)
{
    for (int i = 1; i <= 10; ++i)
        db.addStudio(QStringLiteral("Studio %1").arg(i));
    // The first name is already there under another spelling, so it takes no id and the next one
    // gets 11.
    Fixtures::writeExchangeFile(tableFile, Fixtures::StudioTable{{"studio 3", "Alpha", "Beta", "Gamma"}}.fieldStream());
    ProcessStudioTable(tableFile, dm, progress);
    EXPECT_EQ(dm.findStudioId(QStringLiteral("Alpha")), 11);
    EXPECT_EQ(dm.findStudioId(QStringLiteral("Beta")), 12);
    EXPECT_EQ(dm.findStudioId(QStringLiteral("Gamma")), 13);
    EXPECT_EQ(dm.tableCounts()[3].second, 13);
    EXPECT_EQ(progress.events.first(), QStringLiteral("task Processing studio import:"));
}

TEST_F(NameTableTest, TakenIdsAreNeverGivenTwice)
{
    // Written by SQL to choose the ids: ten rows holding 2 to 11. An id taken from the number of
    // rows would be 11, which is in use, so the next has to follow the highest one.
    for (int id = 2; id <= 11; ++id)
        db.sql(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, 'F', ?)"),
               {id, QStringLiteral("L%1").arg(id)});
    Fixtures::writeExchangeFile(tableFile, Fixtures::DirectorTable{{{"A", "One"}, {"B", "Two"}, {"C", "Three"}}}.fieldStream());
    ProcessDirectorTable(tableFile, dm, progress);
    EXPECT_EQ(dm.findDirectorId(QStringLiteral("A"), QStringLiteral("One")), 12);
    EXPECT_EQ(dm.findDirectorId(QStringLiteral("B"), QStringLiteral("Two")), 13);
    EXPECT_EQ(dm.findDirectorId(QStringLiteral("C"), QStringLiteral("Three")), 14);
    EXPECT_EQ(progress.events.first(), QStringLiteral("task Processing director import:"));
}

TEST_F(NameTableTest, LongNamesAreCutBeforeTheyAreMatched)
{
    const QByteArray longName(30, 'n');
    // Two names of 30 characters that differ only in case; cut to the column's 25 they are one
    // studio.
    Fixtures::writeExchangeFile(tableFile, Fixtures::StudioTable{{longName, longName.toUpper()}}.fieldStream());
    ProcessStudioTable(tableFile, dm, progress);
    // The second run would add the studio again if the full 30 characters were compared with the
    // stored 25.
    ProcessStudioTable(tableFile, dm, progress);
    ASSERT_EQ(dm.studios().size(), 1u);
    EXPECT_EQ(dm.studios()[0].name, QString(25, QLatin1Char('n')));
}

TEST_F(NameTableTest, ADamagedTableOrAHugeCountAddsNothing)
{
    db.addStudio(QStringLiteral("Old Studio"));
    Fixtures::StudioTable table;
    for (int i = 0; i < 30000; ++i)
        table.entries << "Studio " + QByteArray::number(i * 7919);
    const QByteArray bytes = Fixtures::exchangeFile(table.fieldStream());
    Fixtures::writeFile(tableFile, bytes.left(bytes.size() * 2 / 3));
    EXPECT_TRUE(errorOf([&] { ProcessStudioTable(tableFile, dm, progress); }).contains(QStringLiteral("ends before")));
    // Only the studio from before the import is left, although two thirds of the file were there
    // to read.
    EXPECT_EQ(dm.tableCounts()[3].second, 1);
    EXPECT_FALSE(dm.inTransaction());

    // A negative count gets the same refusal as one that is too large; it is not read as an empty
    // table.
    Fixtures::writeExchangeFile(tableFile, FieldStreamBuilder().integer(-1).data());
    EXPECT_TRUE(errorOf([&] { ProcessStudioTable(tableFile, dm, progress); }).contains(QStringLiteral("more than it can hold")));
    EXPECT_EQ(dm.tableCounts()[3].second, 1);

    // Names added before a failure are undone, and not found again.
    Fixtures::writeFile(tableFile, bytes.left(bytes.size() * 2 / 3));
    EXPECT_FALSE(errorOf([&] { ProcessStudioTable(tableFile, dm, progress); }).isEmpty());
    // This is the first entry of the table, 0 * 7919. A lookup that still remembered names from
    // the undone run would return an id without a row.
    EXPECT_FALSE(dm.findStudioId(QStringLiteral("Studio 0")));
}

TEST_F(NameTableTest, NamesThatDifferOnlyInCaseBeyondAToZAreNotAdded)
{
    db.addStudio(QStringLiteral(u"Pathé"));
    // The sharp s has to match SS in the file, which takes full case folding; changing the case
    // letter by letter would not join one character with two.
    db.addStudio(QStringLiteral(u"Straße Films"));
    db.addActor(QStringLiteral(u"Émile"), QString(), QStringLiteral("Zola"));
    db.addDirector(QStringLiteral(u"Ørjan"), QStringLiteral(u"Ødegård"));
    Fixtures::writeExchangeFile(tableFile, Fixtures::StudioTable{{"PATH\xc9", "STRASSE FILMS", "path\xe9"}}.fieldStream());
    ProcessStudioTable(tableFile, dm, progress);
    Fixtures::writeExchangeFile(tableFile, Fixtures::ActorTable{{{"\xc9MILE", "", "ZOLA"}, {"\xe9mile", "", "zola"}}}.fieldStream());
    ProcessActorTable(tableFile, dm, progress);
    // The literal is split after \xd8 because D and E are hexadecimal digits and would be read as
    // part of the escape.
    Fixtures::writeExchangeFile(tableFile, Fixtures::DirectorTable{{{"\xf8RJAN", "\xd8" "DEG\xc5RD"}}}.fieldStream());
    ProcessDirectorTable(tableFile, dm, progress);
    // Each count must equal the number of names added above, so not one entry of the three files
    // became a new row.
    const auto counts = dm.tableCounts();
    EXPECT_EQ(counts[1].second, 1);  // actors
    EXPECT_EQ(counts[3].second, 2);  // studios
    EXPECT_EQ(counts[4].second, 1);  // directors
}

} // namespace
