/*
 * Encodes data as a Code 39 symbol with zint and paints its bars as black rectangles. Both width
 * and draw encode afresh and multiply the symbol's width in modules by moduleWidth, so they agree
 * on the size.
 */
#include "platform/Code39.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace scv::Code39 {

namespace {

// ZBarcode_Delete also frees the vector form, so the rectangles live no longer than their Symbol.
struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The encoded symbol with its vector form, or zint's reason.
Result<Symbol> encode(const QString &data)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        return Result<Symbol>::fail(0, QStringLiteral("The bar code could not be made."));
    symbol->symbology = BARCODE_CODE39;
    // Without text, white space or border the vector holds the bars alone, so they start at the
    // left edge asked for.
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    const QByteArray bytes = data.toLatin1();
    const int encoded =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings and pass.
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return Result<Symbol>::fail(0,
                                    QStringLiteral("Bar code %1: %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    return symbol;
}

} // namespace

Result<double> width(const QString &data, double moduleWidth)
{
    const Result<Symbol> symbol = encode(data);
    if (!symbol)
        return symbol.failure();
    return moduleWidth * symbol.value()->width;
}

Result<double> draw(QPainter &painter, const QString &data, double left, double top, double height, double moduleWidth)
{
    const Result<Symbol> encoded = encode(data);
    if (!encoded)
        return encoded.failure();
    const zint_symbol &symbol = *encoded.value();
    const zint_vector &vector = *symbol.vector;
    if (vector.width <= 0 || vector.height <= 0)
        return Result<double>::fail(0, QStringLiteral("Bar code %1 is empty.").arg(data));
    const double drawnWidth = moduleWidth * symbol.width;
    // The vector has units of its own: 100 modules of width 2 span 200, so a vector 400 wide gets
    // a scale of 0.5.
    const double xScale = drawnWidth / vector.width;
    const double yScale = height / vector.height;
    painter.save();
    // A pen would outline each bar and make it wider than its modules.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        painter.drawRect(
            QRectF(left + rect->x * xScale, top + rect->y * yScale, rect->width * xScale, rect->height * yScale));
    painter.restore();
    return drawnWidth;
}

} // namespace scv::Code39
