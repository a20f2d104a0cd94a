#pragma once

#include "ports/MembershipDirectory.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace scv {

// The membership database read through libmdb, read only. A table's rows are
// read once, on its first use, into a hash by PIN; later look-ups in that table
// never touch the file. Only the fixed table names "PIN" and "PIN1".."PIN9" are
// accepted, so nothing typed ever names what is read.
class MdbMembershipDirectory : public MembershipDirectory
{
public:
    MdbMembershipDirectory();
    ~MdbMembershipDirectory() override;
    MdbMembershipDirectory(const MdbMembershipDirectory &) = delete;
    MdbMembershipDirectory &operator=(const MdbMembershipDirectory &) = delete;

    Status open(const QString &path, const QString &probeTable) override;
    void close() override;
    bool isOpen() const override { return !m_path.isEmpty(); }
    Result<std::optional<QString>> fullName(const QString &table, std::int32_t pin) override;

    // True for "PIN" and "PIN1" to "PIN9".
    static bool isKnownTable(const QString &table);

    struct Row
    {
        std::int32_t pin = 0;
        QString fullName;
    };
    // One row as libmdb binds it: the texts of PIN and FullName with their
    // bound lengths (a length outside a buffer is clamped to it); control
    // characters of the name become blanks. Nothing when the PIN is not a
    // whole number from 0 to 2^31 - 1.
    static std::optional<Row> rowFromBound(const QByteArray &pinText, int pinLength, const QByteArray &nameText,
                                           int nameLength);

private:
    using TableRows = QHash<std::int32_t, QString>;
    // Reads every row of table from the file at m_path into m_tables.
    Status loadTable(const QString &table);

    QString m_path;
    QHash<QString, TableRows> m_tables;
};

} // namespace scv
