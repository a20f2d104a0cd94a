#pragma once

#include <QStyledItemDelegate>

namespace scv {

// Draws list lines whose columns are separated by TABs at fixed tab stops,
// as the designed list boxes do; a plain item view puts a TAB at the next
// multiple of a default distance, so a long name pushes its line's columns
// out of line with the others. Display only: the item texts keep their TABs.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    // How far the text of a line stands from the line's left edge, in pixels.
    static constexpr int TextIndent = 2;

    // tabStop: the distance between tab stops in pixels.
    explicit TabStopDelegate(int tabStop, QObject *parent = nullptr);

    int tabStop() const { return m_tabStop; }
    void setTabStop(int tabStop) { m_tabStop = qMax(1, tabStop); }
    // The last part stands at its tab stop unless the line is too narrow for
    // it there: then it stands at the right edge, and the parts before it are
    // cut where it begins, so a narrow list never hides it.
    void setLastPartKeptInside(bool on) { m_lastKeptInside = on; }
    // Where each TAB-separated part of text starts, from the left edge of a
    // line width pixels wide.
    QList<int> partStarts(const QString &text, const QFontMetrics &metrics, int width = 0) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_tabStop;
    bool m_lastKeptInside = false;
};

} // namespace scv
