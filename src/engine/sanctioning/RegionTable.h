#pragma once

#include <QStringList>

namespace scv {

// The fixed region codes of the eight countries that report a region: each
// entry is a two-letter code, a blank and the region's name, in display order.
namespace RegionTable {

// True for AU, CA, CN, DE, IT, JP, MX and US (case ignored, blanks trimmed).
bool hasRegions(const QString &country);
// The entries of country in display order; empty for any other country.
QStringList entries(const QString &country);
// True when the first two characters of some entry of country equal region (case ignored).
bool isRegionOf(const QString &country, const QString &region);
// Number of entries over all countries.
int entryCount();

} // namespace RegionTable
} // namespace scv
