// Fuzzes the rows of the membership database as libmdb binds them: the input's
// first two bytes are the bound length of the PIN, the next two that of the
// FullName, the rest up to the first NUL byte the PIN's text and after it the
// name's. A row taken is looked up, its name split for the entry boxes and a
// player enrolled with it before round 1; the tournament must load again with
// that name.

#include "FuzzSupport.h"
#include "platform/MdbMembershipDirectory.h"
#include "ports/MembershipDirectory.h"
#include "registration/MembershipLookup.h"
#include "registration/PlayerRegistration.h"

namespace {

// A database whose every table holds one name for every number.
class OneNameDirectory : public scv::MembershipDirectory
{
public:
    explicit OneNameDirectory(QString name) : m_name(std::move(name)) {}
    scv::Status open(const QString &, const QString &) override { return scv::Status::success(); }
    void close() override {}
    bool isOpen() const override { return true; }
    scv::Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return std::optional<QString>(m_name);
    }

private:
    QString m_name;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    if (size < 4)
        return 0;
    const int pinLength = std::int16_t(data[0] | data[1] << 8);
    const int nameLength = std::int16_t(data[2] | data[3] << 8);
    const QByteArray bytes = bytesOf(data + 4, size - 4);
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray pinText = split < 0 ? bytes : bytes.left(split);
    const QByteArray nameText = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const std::optional<MdbMembershipDirectory::Row> row =
        MdbMembershipDirectory::rowFromBound(pinText, pinLength, nameText, nameLength);
    if (!row)
        return 0;
    if (row->pin < 0)
        finding("negative PIN", row->pin);

    OneNameDirectory directory(row->fullName);
    MembershipLookup lookup(directory);
    if (!lookup.connect(QStringLiteral("pin4.mdb")))
        finding("the directory does not connect");
    const MembershipLookup::LookUpResult found = lookup.lookUp(QStringLiteral("1234"));
    if (found.outcome != MembershipLookup::Outcome::Found)
        finding("a stored name is not found");
    const MemberName &name = found.name;
    if (name.firstName.contains(u'"') || name.lastName.contains(u'"'))
        finding("a double quote reaches the entry boxes");

    // The players window's checks before enrolling (Enter).
    PlayerEntry entry;
    entry.firstName = name.firstName.trimmed();
    entry.lastName = name.lastName.trimmed();
    entry.membershipNumber = QString::number(found.number);
    if (entry.firstName.isEmpty() || entry.lastName.size() < 2)
        return 0;
    static const FixtureFolder folder("small", "AB12");
    folder.restore();
    // Before round 1: players are enrolled, nothing is paired yet.
    FixtureFolder::write(folder.path(QStringLiteral("rund.dat")), "0\r\n0\r\n998\r\n\"AB12\"\r\n0\r\n");
    for (const char *stem : {"kamp.dat", "skem.dat", "pod.dat", "warn.dat", "tour.dat", "elim.dat"})
        QFile::remove(folder.path(QString::fromLatin1(stem)));
    const TextCodec codec;
    const TournamentFiles files(codec);
    Result<TournamentData> loaded = loadReadOnly(folder, files);
    if (!loaded)
        finding("the fixture does not load");
    PlayerRegistration registration(loaded.value(), files, codec);
    if (!registration.unencodableText(entry).isEmpty())
        return 0; // refused with a message, as the window does
    const Result<int> enrolled = registration.enrollNew(entry);
    if (!enrolled)
        return 0;
    const Result<TournamentData> reloaded = loadReadOnly(folder, files);
    if (!reloaded)
        finding("the tournament no longer loads after enrolling a member");
    const PlayerRecord &player = reloaded->players[enrolled.value()];
    if (player.firstName != loaded->players[enrolled.value()].firstName ||
        player.lastName != loaded->players[enrolled.value()].lastName)
        finding("the enrolled names do not read back", enrolled.value());
    checkLoadedTournament(reloaded.value());
    return 0;
}
