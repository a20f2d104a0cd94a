#pragma once

#include "common/Result.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace scv {

// Code 39 bar codes drawn with zint: zint adds the start and stop
// characters ("*") itself, so data holds the digits alone.
namespace Code39 {

// Draws the bars of data with their left edge at left and their top at top,
// height high, each narrow module moduleWidth wide (painter units). Returns
// the width drawn, or a failure with zint's reason.
Result<double> draw(QPainter &painter, const QString &data, double left, double top, double height, double moduleWidth);

// The width the bars of data take at moduleWidth, or a failure.
Result<double> width(const QString &data, double moduleWidth);

} // namespace Code39

} // namespace scv
