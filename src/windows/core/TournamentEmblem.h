#pragma once

#include <QWidget>

namespace scv {

// The emblem of the tournament list, drawn by the program itself: a shield
// with a fan of three cards and the letters "ZRL". The Japanese interface
// shows its own colouring of it (Picture2) in the place of the usual one.
class TournamentEmblem : public QWidget
{
public:
    enum class Variant { Standard, Japanese };

    explicit TournamentEmblem(Variant variant, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Variant m_variant;
};

} // namespace scv
