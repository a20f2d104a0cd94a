/*
 * Maps the font names used in window designs to installed families and picks Japanese and
 * fixed-pitch fonts. The name lookups go through one constant table, while the Japanese probe and
 * fixedPitchFamily share a width measurement that tells fixed pitch from proportional. Nothing is
 * cached between calls.
 */
#include "platform/FontSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <array>

namespace scv {

namespace {

struct FontMapping
{
    const char *designName;
    const char *family;
};

// Design fonts of the windows and the installed families that stand for them
// (fonts-liberation2 is metric-compatible with the first three design faces).
constexpr std::array Mappings = {
    FontMapping{"Courier New", "Liberation Mono"},
    FontMapping{"Courier", "Liberation Mono"},
    FontMapping{"Arial", "Liberation Sans"},
    FontMapping{"MS Sans Serif", "Liberation Sans"},
    FontMapping{"Microsoft Sans Serif", "Liberation Sans"},
    FontMapping{"Tahoma", "DejaVu Sans"},
    FontMapping{"Verdana", "DejaVu Sans"},
    FontMapping{"Times New Roman", "Liberation Serif"},
    FontMapping{"MS Serif", "Liberation Serif"},
    FontMapping{"Small Fonts", "DejaVu Sans"},
};

// Qt reports no CJK font as fixed pitch, so the pitch is measured on Latin
// letters of very different width.
bool measuresFixedPitch(const QString &family)
{
    // The test above 0 keeps out a font that gives no width for either letter.
    const QFontMetrics metrics(QFont(family, 10));
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')) &&
           metrics.horizontalAdvance(QLatin1Char('i')) > 0;
}

// Gothic (sans) faces read better on screen than Mincho (serif) ones.
int preference(const QString &family)
{
    return family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ? 0 : 1;
}

} // namespace

JapaneseFontProbe FontSupport::probeJapaneseFonts(const QLocale &locale)
{
    JapaneseFontProbe probe;
    QString fixed;
    QString proportional;
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &family : families) {
        QString &slot = measuresFixedPitch(family) ? fixed : proportional;
        // The empty test is needed: an empty slot ranks 1 like a Mincho face, which could then
        // never fill it. On a tie the family listed first stays.
        if (slot.isEmpty() || preference(family) < preference(slot))
            slot = family;
    }
    // With only one kind of font installed, it serves in both roles; with none, both names stay
    // empty.
    if (fixed.isEmpty())
        fixed = proportional;
    if (proportional.isEmpty())
        proportional = fixed;
    probe.fixedFamily = fixed;
    probe.proportionalFamily = proportional;
    probe.japaneseSystem = locale.language() == QLocale::Japanese && !fixed.isEmpty();
    return probe;
}

QString FontSupport::installedFamily(const QString &designName)
{
    // The whole name must match, in any letter case: "arial" gives Liberation Sans, while "Arial
    // Black" comes back unchanged.
    for (const FontMapping &mapping : Mappings) {
        if (designName.compare(QLatin1String(mapping.designName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(mapping.family);
    }
    return designName;
}

QFont FontSupport::designFont(const QString &designName, double pointSize, bool bold)
{
    QFont font(installedFamily(designName));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString FontSupport::fixedPitchFamily(const QString &name)
{
    const QFontInfo resolved{QFont(name)};
    // The name may resolve to a substitute, so the family Qt settled on is measured and returned.
    if (resolved.fixedPitch() || measuresFixedPitch(resolved.family()))
        return resolved.family();
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

bool FontSupport::isCourierFamily(const QString &family)
{
    // "Courier 10 Pitch" passes the first test, "Liberation Mono" the second.
    return family.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
           family.compare(installedFamily(QStringLiteral("Courier New")), Qt::CaseInsensitive) == 0;
}

} // namespace scv
