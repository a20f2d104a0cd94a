#pragma once

#include <QString>
#include <optional>

namespace scv {

// The system clipboard: clear and set plain text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    // False when the text could not be placed.
    virtual bool setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The clipboard of the running application (QGuiApplication::clipboard()).
class SystemClipboard : public Clipboard
{
public:
    void clear() override;
    bool setText(const QString &text) override;
    QString text() const override;
};

} // namespace scv

#include <QStringList>
#include <functional>

namespace scv::ClipboardText {

// The selected items of a list: "\r\n" before each selected item.
QString listItems(const QStringList &items, const QList<bool> &selected);

// A rectangular selection of a listing grid: the heading row 0 (and row 1
// when its column-0 text is not a number), then the selected rows, each as
// column 0, then the selected columns, cells joined by "\t", rows ended by
// "\r". Heading cells between column 0 and the last column carry a leading blank.
QString listingGrid(const std::function<QString(int row, int column)> &cell, int firstRow, int lastRow, int firstColumn,
                    int lastColumn);

// The local players grid: rows and columns of the range, "\t" between cells
// and "\r" after each row. A range one cell wide or high takes all data rows
// or columns (1 .. count - 1); still one wide or high afterwards gives nullopt.
std::optional<QString> flexGrid(const std::function<QString(int row, int column)> &cell, int rowCount, int columnCount,
                                int startRow, int startColumn, int endRow, int endColumn);

} // namespace scv::ClipboardText
