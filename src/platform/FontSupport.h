#pragma once

#include <QFont>
#include <QLocale>
#include <QString>

namespace scv {

// The two Japanese fonts the interface uses while Japanese is in use: one of
// fixed pitch (stands in wherever a design asks for a Courier font) and one
// proportional (everywhere else).
struct JapaneseFontProbe
{
    bool japaneseSystem = false; // the system counts as Japanese
    QString fixedFamily;         // empty when no Japanese font is installed
    QString proportionalFamily;
};

// Fonts of the platform: the Japanese test and the table that turns the font
// names of the window designs into installed families.
class FontSupport
{
public:
    // The system counts as Japanese when the locale's language is Japanese and
    // a font with the Japanese writing system is installed. The probe families
    // are filled whenever such a font exists, whatever the locale.
    static JapaneseFontProbe probeJapaneseFonts(const QLocale &locale);

    // The installed family standing for a design font name ("Courier New",
    // "MS Sans Serif", "Arial", ...); a name not in the table is returned as is.
    static QString installedFamily(const QString &designName);
    // A font for a design name and size in points.
    static QFont designFont(const QString &designName, double pointSize, bool bold = false);
    // The installed fixed-pitch family a font name resolves to ("Courier New"
    // gives the family the system substitutes for it), or the system's fixed
    // font when the name resolves to a proportional family.
    static QString fixedPitchFamily(const QString &name);
    // True for a Courier design name and for the family it maps to.
    static bool isCourierFamily(const QString &family);
};

} // namespace scv
