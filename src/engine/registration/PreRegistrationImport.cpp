/*
 * Turns the text of a pre-registration file into player or team records, and words the messages
 * shown and logged around that. The bytes go through decode to text, read picks readPlayers or
 * readTeams by the header's teamEvent, and both let recordsOf split the text into raw values
 * tagged with a line number. Values are then taken purely by position, so the field count given to
 * recordsOf and the order in which the readers consume the values must agree. A problem ends
 * either as a rejected record, after which reading goes on, or as a failure that discards the
 * whole result. layoutText builds the organiser's description from the same header and options, so
 * a change to a record's fields concerns it as well.
 */
#include "registration/PreRegistrationImport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/FieldText.h"
#include "files/TournamentFiles.h"
#include "registration/RegistrationLines.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace scv {

namespace {

// Applies to team and member names only: readPlayers calls cleaned without a width, so player
// names are not cut.
constexpr int NameWidth = 28;
constexpr int PlaceWidth = 30;
constexpr int MaxShownRejections = 10;

// One record as read: its values and the line it began on.
struct RawRecord
{
    // Tab values are kept exactly as they stand between the TABs, blanks included, so each
    // consumer trims for itself.
    QStringList values;
    // Counted from 1. In the comma layout a record can run over several lines, and this is the
    // line of its first value.
    int line = 0;
};

// Catches what splitting leaves inside a value, for example a TAB within a comma-separated value.
// Line ends do not get this far, since linesOf has removed them.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// A whole number: blanks around it allowed, an empty value is 0; nothing
// for anything else (signs, letters, a number beyond 9 digits).
std::optional<int> numberOf(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return 0;
    // Nine digits at most keep toInt within range: 999999999 fits a 32-bit int, while ten digits
    // might not. So " 007 " gives 7, and "-1" gives nothing.
    if (text.size() > 9 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toInt();
}

// Unlike numberOf, an empty text fails here, which is why a record with an empty membership number
// is rejected rather than read as 0.
bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The lines of a text without their line ends; a line ends with CR LF, CR
// alone (as the layout text asks) or LF alone, and a final line end adds no
// line.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF has to be consumed as one line end. Otherwise the LF would add an empty line and
        // every later reported line number would be too high.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end makes a further line: "a\r\nb" gives two lines, "a\r\n"
    // gives one.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// The values of one line of the comma layout: separated by commas, a value
// in double quotes may hold commas and is taken without them, blanks around
// a value do not count.
QStringList commaValues(const QString &line)
{
    QStringList values;
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Runs once for each value and ends only when a value reaches the end of the line, so there is
    // at least one value and a trailing comma adds an empty one: "a,," gives "a", "" and "".
    while (true) {
        while (i < n && line.at(i) == u' ')
            ++i;
        QString value;
        if (i < n && line.at(i) == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            // Without a closing quote the value is the whole rest of the line, commas included. A
            // quoted value is not trimmed here, unlike an unquoted one.
            const qsizetype end = close < 0 ? n : close;
            value = line.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && line.at(i) != u',')
                ++i; // text after the closing quote is not part of the value
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            value = line.mid(i, end - i).trimmed();
            i = end;
        }
        values << value;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return values;
}

// What recordsOf hands to the two readers. When stop is set the records are not to be used, so
// both readers test it before anything else.
struct Reader
{
    QList<RawRecord> records;
    QList<RejectedRecord> rejected;
    std::optional<Failure> stop;
};

// Splits the text into records of fieldCount values.
Reader recordsOf(const QString &text, int fieldCount, bool comma)
{
    Reader reader;
    const QStringList lines = linesOf(text);
    // In the tab layout each line stands alone: a wrong number of fields costs only that line, and
    // the next one starts afresh.
    if (!comma) {
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            // Blank lines are skipped but still counted by i, so reported numbers match the lines
            // of the file.
            if (line.trimmed().isEmpty())
                continue;
            const QStringList values = line.split(u'\t');
            if (values.size() != fieldCount) {
                reader.rejected.append(
                    {i + 1, QStringLiteral("%1 fields, the layout has %2").arg(values.size()).arg(fieldCount)});
                continue;
            }
            reader.records.append({values, i + 1});
        }
        return reader;
    }
    RawRecord current;
    for (int i = 0; i < lines.size(); ++i) {
        // Needed because commaValues returns one empty value even for an empty line, which would
        // shift all the values after it.
        if (lines.at(i).trimmed().isEmpty())
            continue;
        for (const QString &value : commaValues(lines.at(i))) {
            if (current.values.isEmpty())
                current.line = i + 1;
            current.values << value;
            if (current.values.size() == fieldCount) {
                reader.records.append(current);
                current = RawRecord();
            }
        }
    }
    // Values left over mean that the count went wrong somewhere. In running values the place
    // cannot be told, so the whole import stops, naming the line where the unfinished record
    // began.
    if (!current.values.isEmpty())
        reader.stop = Failure{316, QStringLiteral("line %1: the file ends inside a record").arg(current.line)};
    return reader;
}

// Which fields a player record has, in file order.
struct PlayerLayout
{
    bool number = false;
    bool lastFirst = false;
    bool pin = false;
    bool country = false;
    bool proFlag = false;
    bool code = false;
    bool byes = false;
    bool circuit = false;

    // Must count exactly the values readPlayers takes with next(). The 2 stands for the two name
    // fields, which are present in every layout; a circuit record has four values whatever the
    // other flags say.
    int fieldCount() const
    {
        if (circuit)
            return 4;
        return (number ? 1 : 0) + 2 + (pin ? 1 : 0) + (country ? 1 : 0) + (proFlag ? 1 : 0) + (code ? 1 : 0) +
               (byes ? 1 : 0);
    }
};

// Derives the fields from header and options together. numberOrCode means the player number when
// pairingOnEnrollment is 1 and otherwise a code, so number and code are not both set. The code
// also needs one of the three code settings in the header.
PlayerLayout playerLayout(const TournamentHeader &h, const PreRegistrationImportOptions &o, bool japaneseFonts)
{
    PlayerLayout l;
    l.lastFirst = h.nameOrder == 1 && !japaneseFonts;
    l.circuit = h.circuitSeededElimination;
    l.number = h.pairingOnEnrollment == 1 && o.numberOrCode;
    l.pin = h.sanctioned == 1;
    l.country = o.countryIncluded;
    l.proFlag = h.useProFlag == 1 && o.proFlagIncluded;
    l.code = o.numberOrCode && h.pairingOnEnrollment != 1 &&
             (h.spreadCodes == 1 || h.useClanCodes == 1 || h.ageModifiedSwiss == 1);
    l.byes = o.byesIncluded;
    return l;
}

// One line per team holds five team fields, perhaps the flag, and three fields per member: a team
// of three with the flag has 5 + 1 + 9 = 15, a team of two without it 11. The clamp has to match
// the one in readTeams, which walks the members by position.
int teamFieldCount(const TournamentHeader &h, const PreRegistrationImportOptions &o)
{
    if (o.memberLines)
        return 7;
    return 5 + (o.proFlagIncluded ? 1 : 0) + 3 * std::clamp(h.teamSize, 2, 3);
}

// A negative width means no cut. Trimming comes first, so that leading blanks do not use up the
// width.
QString cleaned(const QString &value, int width = -1)
{
    const QString text = replaceQuotes(value.trimmed());
    return width < 0 ? text : text.left(width);
}

// The stored form of a team's country: 3 characters at most, upper case, or the default.
QString teamCountry(const QString &value, const QString &defaultCountry)
{
    QString code = replaceQuotes(value.left(3));
    // Values of the tab layout arrive untrimmed, so the code may start with blanks. If nothing
    // remains, the default country takes its place.
    while (code.startsWith(u' '))
        code.remove(0, 1);
    code = code.toUpper();
    return code.isEmpty() ? defaultCountry.trimmed().toUpper() : code;
}

// A member's number: 0 (or empty) stays an empty seat, 1 and valid numbers
// stay, anything else becomes 1.
FileVariant memberNumber(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return FileVariant::fromNumber(0);
    // A wrong number does not cost the team its record, whereas readPlayers rejects a player for
    // it.
    if (text == QLatin1String("1") || !isValidMembershipNumber(text))
        return FileVariant::fromNumber(1);
    // A double holds an eight-digit whole number exactly, so no digit is lost.
    return FileVariant::fromNumber(text.toDouble());
}

// The reason a record is refused when the tournament files cannot hold one
// of its texts (a character the code page lacks, a control character), as a
// typed name is refused.
std::optional<QString> unencodable(const TextCodec &codec, std::initializer_list<QString> texts)
{
    // Stops at the first text that cannot be held, so the reason quotes one text even when several
    // are affected.
    for (const QString &text : texts) {
        if (!FieldText::canHold(codec, text))
            return QStringLiteral("\"%1\" cannot be stored: the tournament files (%2) cannot hold some of its "
                                  "characters")
                .arg(FieldText::shown(text), QString::fromLatin1(codec.name()));
    }
    return std::nullopt;
}

// Converts the records one by one in file order. Name and player-number errors return a failure
// and drop everything gathered so far; the other checks reject the single record and go on.
// Duplicate player numbers can only be found once all records are read, so that check follows the
// loop.
Result<PreRegistrationImportResult> readPlayers(const TournamentData &data, const QString &text,
                                                const PreRegistrationImportOptions &options, bool japaneseFonts,
                                                const TextCodec &codec)
{
    const TournamentHeader &h = data.header;
    const PlayerLayout layout = playerLayout(h, options, japaneseFonts);
    Reader reader = recordsOf(text, layout.fieldCount(), options.commaSeparated);
    if (reader.stop)
        return *reader.stop;
    PreRegistrationImportResult result;
    result.rejected = reader.rejected;
    const int capacity = std::max(1, h.playerCapacity);
    const QString defaultCountry = options.defaultCountry.trimmed().toUpper();
    const int displayOrder = layout.lastFirst ? 1 : 0;

    for (int r = 0; r < reader.records.size(); ++r) {
        const RawRecord &record = reader.records.at(r);
        // Counts accepted players, so rejected records take no room. With a capacity of 2 and five
        // good records, the loop ends at r = 2 and reports 3 as not read; those are not checked
        // either.
        if (result.players.size() >= capacity) {
            result.recordsNotRead = int(reader.records.size()) - r;
            break;
        }
        auto reject = [&](const QString &reason) { result.rejected.append({record.line, reason}); };
        int at = 0;
        // Takes the values from left to right. Each call advances the position, so the calls below
        // must stay in file order and be made whenever the layout has the field. Leaving a record
        // early does no harm, as the position starts at 0 again for the next one.
        auto next = [&]() -> QString { return record.values.at(at++); };

        std::optional<int> playerNumber;
        if (layout.number)
            playerNumber = numberOf(next());
        // Two separate statements, because the order in which the arguments of a single call are
        // evaluated is not fixed.
        const QString name1 = next();
        const QString name2 = next();
        const QString first = cleaned(layout.lastFirst ? name2 : name1);
        const QString last = cleaned(layout.lastFirst ? name1 : name2);
        // A one-letter last name is enough when there is a first name, and so is a first name
        // alone. Only when the first name is empty must the last name have two characters.
        if (last.size() < 2 && first.isEmpty())
            return Result<PreRegistrationImportResult>::fail(971, QStringLiteral("line %1").arg(record.line));
        // An empty number is read as 0 and so fails here together with letters and an explicit 0.
        // The next check may then use the number without testing it again.
        if (layout.number && (!playerNumber || *playerNumber < 1))
            return Result<PreRegistrationImportResult>::fail(1048, QStringLiteral("line %1").arg(record.line));
        if (layout.number && *playerNumber > capacity)
            return Result<PreRegistrationImportResult>::fail(973, QStringLiteral("line %1").arg(record.line));
        // Looks at the raw values of the whole record, before any of the remaining fields is
        // converted.
        if (std::any_of(record.values.cbegin(), record.values.cend(), hasControlCharacter)) {
            reject(QStringLiteral("a control character"));
            continue;
        }

        PreRegistration pre;
        pre.firstName = first;
        pre.lastName = last;
        pre.displayName = RegistrationLines::preRegisteredDisplayName(first, last, displayOrder);
        pre.membershipNumber = FileVariant::fromNumber(0);

        // Three forms are accepted: "1" as it stands, eight digits that pass the check, and a
        // shorter number that can be completed. Without this field the number stays 0.
        if (layout.pin) {
            const QString pin = next().trimmed();
            if (!isDigits(pin)) {
                reject(QStringLiteral("membership number not a number"));
                continue;
            }
            if (pin == QLatin1String("1")) {
                pre.membershipNumber = FileVariant::fromText(pin);
            } else if (pin.size() == 8) {
                if (!isValidMembershipNumber(pin)) {
                    reject(QStringLiteral("membership number with a wrong check digit"));
                    continue;
                }
                pre.membershipNumber = FileVariant::fromText(pin);
            } else {
                // Going through an int drops leading zeros, so "0001234" is completed from "1234";
                // at most seven digits get here, which an int holds. More than eight digits give
                // an empty text and are rejected with those that cannot be completed.
                const QString completed =
                    pin.size() < 8 ? completeMembershipNumber(QString::number(pin.toInt())) : QString();
                if (completed.isEmpty()) {
                    reject(QStringLiteral("membership number not from 1000 to 99999999"));
                    continue;
                }
                pre.membershipNumber = FileVariant::fromText(completed);
            }
        }
        if (layout.circuit) {
            const std::optional<int> points = numberOf(next());
            if (!points) {
                reject(QStringLiteral("circuit points not a number"));
                continue;
            }
            // The points are stored in the number field, which is why the numbering further down
            // leaves circuit records alone.
            pre.number = *points;
        }

        QString country = defaultCountry;
        if (layout.country) {
            // An unknown or empty code is not a reason to reject the record: the default country
            // stays. read has checked that default beforehand for individual events.
            const QString typed = next().trimmed();
            if (isCountryCode(typed))
                country = typed.toUpper();
        }
        // With no usable default, a single blank is stored rather than an empty text.
        pre.country = country.size() < 2 ? QStringLiteral(" ") : country.toUpper();

        if (layout.proFlag) {
            const std::optional<int> flag = numberOf(next());
            // An empty flag counts as 0, while 2 or a letter rejects the record.
            if (!flag || *flag > 1) {
                reject(QStringLiteral("pro flag not 0 or 1"));
                continue;
            }
            pre.proFlag = *flag;
        }
        if (layout.code) {
            const QString code = next();
            if (h.spreadCodes == 1) {
                pre.code = FileVariant::fromText(FieldText::cleaned(options.commaSeparated ? code : code.left(4)));
            } else if (h.useClanCodes == 1) {
                pre.code =
                    FileVariant::fromText(FieldText::cleaned(options.commaSeparated ? code : code.left(2).toUpper()));
            } else {
                const std::optional<int> group = numberOf(code);
                if (!group) {
                    reject(QStringLiteral("age group not a number"));
                    continue;
                }
                // A number above 9 is taken as group 0 and the player is kept; only text that is
                // not a number rejects him.
                pre.ageGroup = *group > 9 ? 0 : *group;
            }
        }
        if (layout.byes) {
            const std::optional<int> byes = numberOf(next());
            if (!byes || *byes > 3) {
                reject(QStringLiteral("awarded byes not from 0 to 3"));
                continue;
            }
            pre.awardedByes = *byes;
        }

        // Comes after the conversions, because it has to test the texts in the form in which they
        // would be stored.
        if (const std::optional<QString> reason =
                unencodable(codec, {pre.firstName, pre.lastName, pre.code.toString(), pre.country})) {
            reject(*reason);
            continue;
        }

        // Counts accepted players only: when the second record is rejected, the third one gets 2.
        // The seat follows the file order even where the player number comes from the file.
        const int n = int(result.players.size()) + 1;
        if (!layout.circuit)
            pre.number = layout.number ? *playerNumber : n;
        pre.seat = n;
        result.players.append(pre);
    }

    // Sorting brings equal numbers next to each other, so comparing neighbours finds every
    // duplicate. Rejected records are not in the list, so their numbers do not clash. Seats are
    // not renumbered: numbers 7 and 3 in the file end up as 3 with seat 2, then 7 with seat 1.
    if (layout.number && !result.players.isEmpty()) {
        std::stable_sort(result.players.begin(), result.players.end(),
                         [](const PreRegistration &a, const PreRegistration &b) { return a.number < b.number; });
        for (int i = 1; i < result.players.size(); ++i) {
            if (result.players.at(i).number == result.players.at(i - 1).number)
                return Result<PreRegistrationImportResult>::fail(
                    975, QStringLiteral("player number %1").arg(result.players.at(i).number));
        }
    }
    // Records with a wrong field count were listed first, by recordsOf, and the other rejections
    // were added behind them. Sorting puts both into file order, which summary relies on when it
    // shows only the first few.
    std::stable_sort(result.rejected.begin(), result.rejected.end(),
                     [](const RejectedRecord &a, const RejectedRecord &b) { return a.line < b.line; });
    return result;
}

// Reads either one line per team or one line per member, the latter in groups of teamSize records.
// Bad numbers, flags and countries are replaced by defaults here; a team is left out only for its
// texts or for missing members.
Result<PreRegistrationImportResult> readTeams(const TournamentData &data, const QString &text,
                                              const PreRegistrationImportOptions &options, const TextCodec &codec)
{
    const TournamentHeader &h = data.header;
    const int teamSize = std::clamp(h.teamSize, 2, 3);
    // Member lines exist only in the tab layout. The copy of the options carries this corrected
    // value, so that teamFieldCount expects the same layout that is read below.
    const bool memberLines = options.memberLines && !options.commaSeparated;
    PreRegistrationImportOptions o = options;
    o.memberLines = memberLines;
    Reader reader = recordsOf(text, teamFieldCount(h, o), options.commaSeparated);
    if (reader.stop)
        return *reader.stop;
    PreRegistrationImportResult result;
    result.teams = true;
    result.rejected = reader.rejected;
    // Any name order other than 0 puts the last name first here, while the player layout asks for
    // exactly 1.
    const bool lastFirst = h.nameOrder != 0;

    QList<RawRecord> records;
    for (const RawRecord &record : reader.records) {
        if (std::any_of(record.values.cbegin(), record.values.cend(), hasControlCharacter))
            result.rejected.append({record.line, QStringLiteral("a control character")});
        else
            records.append(record);
    }
    auto member = [lastFirst](const QString &pin, const QString &name1, const QString &name2) {
        PreRegisteredMember m;
        m.membershipNumber = memberNumber(pin);
        m.firstName = cleaned(lastFirst ? name2 : name1, NameWidth);
        m.lastName = cleaned(lastFirst ? name1 : name2, NameWidth);
        return m;
    };

    const int step = memberLines ? teamSize : 1;
    for (int r = 0; r < records.size(); r += step) {
        if (result.preRegisteredTeams.size() >= PreRegistrationImport::TeamCapacity) {
            // Counts teams, not lines, and rounds up so that a started team counts too: with three
            // members and four records left this is (4 + 2) / 3 = 2.
            result.recordsNotRead = int((records.size() - r + step - 1) / step);
            break;
        }
        PreRegisteredTeam team;
        if (memberLines) {
            // The last group may be short. Each of its lines is reported, since none of them can
            // form a team.
            if (r + teamSize > records.size()) {
                for (int left = r; left < records.size(); ++left)
                    result.rejected.append({records.at(left).line, QStringLiteral("an incomplete team")});
                break;
            }
            // Name, country and flag of the team come from its first member's line; on the other
            // lines these fields are ignored. The seventh field is counted but not read.
            const QStringList &first = records.at(r).values;
            team.name = cleaned(first.at(0), NameWidth);
            team.country = teamCountry(first.at(1), options.defaultCountry);
            const std::optional<int> flag = numberOf(first.at(2));
            // Values 1 to 3 are kept and everything else becomes 0. In the one-line layout below,
            // any positive number becomes 1 instead.
            team.proFlag = FileVariant::fromNumber(flag && *flag >= 1 && *flag <= 3 ? *flag : 0);
            for (int seat = 0; seat < teamSize; ++seat) {
                const QStringList &v = records.at(r + seat).values;
                team.members[seat] = member(v.at(3), v.at(4), v.at(5));
            }
        } else {
            const QStringList &v = records.at(r).values;
            team.name = cleaned(v.at(0), NameWidth);
            team.city = cleaned(v.at(1), PlaceWidth);
            team.state = cleaned(v.at(2), PlaceWidth);
            team.country = teamCountry(v.at(3), options.defaultCountry);
            team.sponsor = cleaned(v.at(4), PlaceWidth);
            // The members start behind the five team fields, or one further on with the flag. With
            // the flag, the first member's three values begin at 6 and the second's at 9.
            int at = 5;
            if (options.proFlagIncluded) {
                const std::optional<int> flag = numberOf(v.at(at++));
                team.proFlag = FileVariant::fromNumber(flag && *flag > 0 ? 1 : 0);
            }
            for (int seat = 0; seat < teamSize; ++seat, at += 3)
                team.members[seat] = member(v.at(at), v.at(at + 1), v.at(at + 2));
        }
        // All three members are tested whatever the team size; in a team of two the third one
        // still has its default values.
        const auto &m = team.members;
        if (const std::optional<QString> reason =
                unencodable(codec, {team.name, team.city, team.state, team.country, team.sponsor, m[0].firstName,
                                    m[0].lastName, m[1].firstName, m[1].lastName, m[2].firstName, m[2].lastName})) {
            // For a team given in member lines this is the line of its first member.
            result.rejected.append({records.at(r).line, *reason});
            continue;
        }
        result.preRegisteredTeams.append(team);
    }
    std::stable_sort(result.rejected.begin(), result.rejected.end(),
                     [](const RejectedRecord &a, const RejectedRecord &b) { return a.line < b.line; });
    return result;
}

} // namespace

// A default country is filled in only for a sanctioned tournament that uses country codes. The
// header's country goes before the organiser's, and either needs at least two characters;
// otherwise the default stays empty.
PreRegistrationImportOptions PreRegistrationImportOptions::defaultsFor(const TournamentData &data,
                                                                       const QString &localCountry)
{
    const TournamentHeader &h = data.header;
    PreRegistrationImportOptions o;
    const QString headerCountry = h.defaultCountry.toString().trimmed();
    if (h.sanctioned == 1 && h.useCountryCodes) {
        if (headerCountry.size() > 1)
            o.defaultCountry = headerCountry;
        else if (localCountry.trimmed().size() > 1)
            o.defaultCountry = localCountry.trimmed().toUpper();
    }
    if (h.teamEvent == 0 && data.roundStatus.nationalTeamFormat == 1)
        o.numberOrCode = true;
    return o;
}

Result<PreRegistrationImportResult> PreRegistrationImport::read(const TournamentData &data, const QString &text,
                                                                const PreRegistrationImportOptions &options,
                                                                bool japaneseFonts, const TextCodec &codec)
{
    // Player records with an unusable code fall back on the default country, so a bad default
    // would spread through the import. Refusing it first keeps it out.
    if (options.countryIncluded && data.header.teamEvent == 0 && !isCountryCode(options.defaultCountry.trimmed()))
        return Result<PreRegistrationImportResult>::fail(137);
    if (data.header.teamEvent == 1)
        return readTeams(data, text, options, codec);
    return readPlayers(data, text, options, japaneseFonts, codec);
}

QString PreRegistrationImport::decode(const QByteArray &bytes, const TextCodec &codec)
{
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    // The mark is cut off, as it would otherwise become part of the first value. After a mark the
    // bytes are read as UTF-8 without a test.
    if (bytes.startsWith(byteOrderMark))
        return QString::fromUtf8(bytes.mid(byteOrderMark.size()));
    // Plain ASCII reads the same in every code page; bytes above it that form
    // only valid UTF-8 sequences are taken as UTF-8.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        // Stateless makes a sequence cut off at the end count as an error instead of being kept
        // for a next call. The bytes C3 A9 pass as one character, while a lone E9 before a plain
        // letter fails and leads to the code page.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        // The type must be QString: decode returns a proxy that converts only on assignment, and
        // hasError tells nothing about these bytes before that.
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return codec.decode(bytes);
}

QString PreRegistrationImport::layoutText(const TournamentData &data, const PreRegistrationImportOptions &options,
                                          const MessageCatalogue &c, bool japaneseFonts)
{
    const TournamentHeader &h = data.header;
    const bool english = c.language() <= 1;
    // English uses the field names written here; other languages take the catalogue's message.
    auto word = [&](const char *text, int message) {
        return english || message == 0 ? QString::fromLatin1(text) : c.message(message);
    };
    // Separates the names in the description only. In the tab layout the file itself needs a TAB
    // where a blank is shown here.
    const QString sep = options.commaSeparated ? QStringLiteral(", ") : QStringLiteral(" ");
    const QString br = QStringLiteral("\r\n");
    const bool lastFirst = h.nameOrder == 1 || japaneseFonts;
    const QString names = lastFirst ? word("LastName", 980) + sep + word("FirstName", 979)
                                    : word("FirstName", 979) + sep + word("LastName", 980);
    const bool team = h.teamEvent == 1;
    QString text;
    if (team && options.memberLines) {
        text = c.message(990) + br + br;
        text += h.nameOrder != 0 ? QStringLiteral("TeamName CountryCode ProFlag Pin LastName FirstName")
                                 : QStringLiteral("TeamName CountryCode ProFlag Pin FirstName LastName");
        return text + QStringLiteral(" 0") + br + br + c.message(1016);
    }
    text = c.message(317) + (h.sanctioned == 1 ? QString() : c.message(318)) + c.message(319) + br + c.message(320) +
           br + br + c.message(options.commaSeparated ? 321 : 1302) + br + br + c.message(team ? 1510 : 322);
    // Returns early because the fields chosen by the options below are not described for a circuit
    // event.
    if (h.circuitSeededElimination) {
        const QString circuitNames = h.nameOrder == 1 || japaneseFonts
                                         ? QStringLiteral("LastName") + sep + QStringLiteral("FirstName")
                                         : QStringLiteral("FirstName") + sep + QStringLiteral("LastName");
        return text + br + circuitNames + sep + QStringLiteral("Pin") + sep + QStringLiteral("CW_Points");
    }
    text += br;
    if (h.pairingOnEnrollment == 1 && options.numberOrCode)
        text += c.message(337) + sep + names;
    else if (team)
        text += QStringList{word("TeamName", 722), word("City", 1297), word("State", 1298), word("CountryCode", 902),
                            word("Sponsor", 1296)}
                    .join(sep);
    else
        text += names;
    if (!team && h.sanctioned == 1) {
        text += sep + c.message(44);
        if (options.countryIncluded)
            text += sep + word("CountryCode", 902);
    }
    if (!team && h.useProFlag == 1 && options.proFlagIncluded)
        text += sep + word("ProFlag", 1663);
    if (options.numberOrCode && h.pairingOnEnrollment != 1) {
        if (h.spreadCodes == 1)
            text += sep + QStringLiteral("SpreadCode");
        else if (h.ageModifiedSwiss == 1)
            text += sep + word("AgeGroup", 1576);
        else if (h.useClanCodes == 1)
            text += sep + word("ClanCode", 1580);
    }
    if (team) {
        if (options.proFlagIncluded)
            text += sep + word("ProFlag", 1663);
        // Repeats the number and names once per member, with the same limits on the team size as
        // teamFieldCount.
        for (int seat = 0; seat < std::clamp(h.teamSize, 2, 3); ++seat)
            text += sep + c.message(44) + sep + names;
        text += br + br + c.message(1460) + br;
    } else if (options.byesIncluded) {
        text += sep + word("AwardedByes", 342);
    }
    return text + br + c.message(229);
}

// A team import gets the count of teams alone, a player import the accepted and failed counts and
// a closing message that depends on whether anyone was accepted. The unread records and rejected
// lines follow for both.
QString PreRegistrationImport::summary(const PreRegistrationImportResult &result, const MessageCatalogue &c)
{
    const QString br = QStringLiteral("\r\n");
    QString text;
    if (result.teams) {
        text = QString::number(result.accepted()) + c.message(1598);
    } else {
        const int accepted = result.accepted();
        const int failed = int(result.rejected.size());
        if (accepted > 0)
            text = QString::number(accepted) + c.message(311);
        if (failed > 0)
            text += (text.isEmpty() ? QString() : br) + QString::number(failed) + c.message(312);
        if (accepted == 0)
            text += br + c.message(313) + QString::number(failed) + c.message(312);
        else
            text += br + c.message(314);
    }
    if (result.recordsNotRead > 0)
        text += br + QStringLiteral("%1 records after the capacity were not read").arg(result.recordsNotRead);
    // The explicit type is needed because size() gives a qsizetype and the limit is an int, from
    // which std::min cannot deduce one type.
    for (int i = 0; i < std::min<qsizetype>(result.rejected.size(), MaxShownRejections); ++i) {
        const RejectedRecord &r = result.rejected.at(i);
        text += br + QStringLiteral("Line %1: %2").arg(r.line).arg(r.reason);
    }
    if (result.rejected.size() > MaxShownRejections)
        text += br + QStringLiteral("...");
    return text;
}

// Only accepted records are counted; rejected and unread ones are left to summary.
QString PreRegistrationImport::logText(const PreRegistrationImportResult &result)
{
    if (result.teams)
        return QStringLiteral("File of %1 teams imported ").arg(result.accepted());
    return QStringLiteral("File of %1 pre registered players imported ").arg(result.accepted());
}

} // namespace scv
