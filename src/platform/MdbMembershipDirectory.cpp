/*
 * Looks up full names by PIN in an Access database read through libmdb. open keeps the path and
 * loads one table as a probe; fullName loads further tables on first use and answers from memory
 * afterwards. The database is open only while loadTable runs, so later changes on disk to a loaded
 * table are not seen until close or open empties the cache.
 */
#include "platform/MdbMembershipDirectory.h"

#include <QFile>
#include <QLoggingCategory>

// glib must come first: mdbtools.h opens an extern "C" block around it.
#include <glib.h>
#include <limits>
#include <mdbtools.h>
#include <memory>

Q_LOGGING_CATEGORY(lcMembership, "scv.membership")

namespace scv {

namespace {

// Bound values are converted to text by libmdb; FullName is Text(50), PIN a
// Long Integer, so 256 bytes per value is ample.
constexpr int BindSize = 256;

struct HandleCloser
{
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};
struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// Works only after mdb_read_columns has filled columns, and for an index below num_cols.
QString columnName(MdbTableDef *table, unsigned index)
{
    auto *column = static_cast<MdbColumn *>(table->columns->pdata[index]);
    return QString::fromUtf8(column->name);
}

} // namespace

MdbMembershipDirectory::MdbMembershipDirectory() = default;
MdbMembershipDirectory::~MdbMembershipDirectory() = default;

// Takes PIN and PIN1 to PIN9, in capitals only; PIN0 and PIN10 are refused. The size test must
// come before at(3), which may not read past the end.
bool MdbMembershipDirectory::isKnownTable(const QString &table)
{
    if (table == QLatin1String("PIN"))
        return true;
    return table.size() == 4 && table.startsWith(QLatin1String("PIN")) && table.at(3) >= QLatin1Char('1') &&
           table.at(3) <= QLatin1Char('9');
}

Status MdbMembershipDirectory::open(const QString &path, const QString &probeTable)
{
    close();
    if (!QFile::exists(path))
        return Status::fail(0, QStringLiteral("File not found: %1").arg(path));
    // loadTable reads m_path, so it is set before the probe and cleared again if that fails;
    // fullName then reports that no database is open.
    m_path = path;
    const Status probe = loadTable(probeTable);
    if (!probe.ok())
        m_path.clear();
    return probe;
}

void MdbMembershipDirectory::close()
{
    m_path.clear();
    m_tables.clear();
}

// A success without a value means that the PIN is not in the table. A failed load is not
// remembered, so the next call tries again.
Result<std::optional<QString>> MdbMembershipDirectory::fullName(const QString &table, std::int32_t pin)
{
    if (m_path.isEmpty())
        return Result<std::optional<QString>>::fail(0, QStringLiteral("No membership database is open"));
    if (!m_tables.contains(table)) {
        const Status loaded = loadTable(table);
        if (!loaded.ok())
            return loaded.failure();
    }
    const TableRows &rows = m_tables[table];
    const auto found = rows.constFind(pin);
    if (found == rows.cend())
        return std::optional<QString>();
    return std::optional<QString>(found.value());
}

std::optional<MdbMembershipDirectory::Row> MdbMembershipDirectory::rowFromBound(const QByteArray &pinText,
                                                                                int pinLength,
                                                                                const QByteArray &nameText,
                                                                                int nameLength)
{
    bool isNumber = false;
    // The buffer is longer than the value, so only pinLength bytes count: with "4711" and length
    // 4, whatever follows in the buffer is ignored.
    const qlonglong pin =
        QByteArray(pinText.constData(), qBound(0, pinLength, int(pinText.size()))).trimmed().toLongLong(&isNumber);
    // An empty PIN is not a number, and 2147483648 no longer fits 32 bits; loadTable skips such
    // rows.
    if (!isNumber || pin < 0 || pin > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    // A NULL FullName binds with length 0.
    QString name = QString::fromUtf8(nameText.constData(), qBound(0, nameLength, int(nameText.size())));
    // A line break or another control character would end the line of the
    // tournament file the name is written to: it becomes a blank.
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return Row{std::int32_t(pin), name};
}

Status MdbMembershipDirectory::loadTable(const QString &table)
{
    if (!isKnownTable(table))
        return Status::fail(0, QStringLiteral("Unknown membership table: %1").arg(table));

    const QByteArray fileName = QFile::encodeName(m_path);
    std::unique_ptr<MdbHandle, HandleCloser> handle(mdb_open(fileName.constData(), MDB_NOFLAGS));
    if (!handle)
        return Status::fail(0, QStringLiteral("Cannot open the membership database %1").arg(m_path));
    mdb_set_bind_size(handle.get(), BindSize);
    if (!mdb_read_catalog(handle.get(), MDB_TABLE))
        return Status::fail(0, QStringLiteral("Cannot read the tables of %1").arg(m_path));

    QByteArray tableName = table.toLatin1();
    // Declared after handle, so the table is freed before the handle it came from is closed. The
    // name is looked up in the catalog read above.
    std::unique_ptr<MdbTableDef, TableFreer> tableDef(
        mdb_read_table_by_name(handle.get(), tableName.data(), MDB_TABLE));
    if (!tableDef)
        return Status::fail(0, QStringLiteral("Table %1 not found in %2").arg(table, m_path));
    if (!mdb_read_columns(tableDef.get()))
        return Status::fail(0, QStringLiteral("Cannot read the columns of %1").arg(table));

    int pinColumn = -1;
    int nameColumn = -1;
    for (unsigned i = 0; i < tableDef->num_cols; ++i) {
        const QString name = columnName(tableDef.get(), i);
        if (name.compare(QLatin1String("PIN"), Qt::CaseInsensitive) == 0)
            pinColumn = int(i);
        else if (name.compare(QLatin1String("FullName"), Qt::CaseInsensitive) == 0)
            nameColumn = int(i);
    }
    if (pinColumn < 0 || nameColumn < 0)
        return Status::fail(0, QStringLiteral("Table %1 lacks the columns PIN and FullName").arg(table));

    QByteArray pinText(BindSize, '\0');
    QByteArray nameText(BindSize, '\0');
    int pinLength = 0;
    int nameLength = 0;
    mdb_rewind_table(tableDef.get());
    // libmdb numbers bound columns from 1. Each fetch writes into these buffers, so they must keep
    // their BindSize bytes and stay in place until the loop ends.
    mdb_bind_column(tableDef.get(), pinColumn + 1, pinText.data(), &pinLength);
    mdb_bind_column(tableDef.get(), nameColumn + 1, nameText.data(), &nameLength);

    TableRows rows;
    rows.reserve(int(tableDef->num_rows));
    while (mdb_fetch_row(tableDef.get())) {
        if (std::optional<Row> row = rowFromBound(pinText, pinLength, nameText, nameLength))
            rows.insert(row->pin, row->fullName);
    }
    qCDebug(lcMembership) << "read" << rows.size() << "rows of" << table;
    // Stored only after the whole loop, so a load that fails earlier leaves no entry in the cache.
    m_tables.insert(table, std::move(rows));
    return Status::success();
}

} // namespace scv
