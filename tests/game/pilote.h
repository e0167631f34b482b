#pragma once

#include <Qt>

#include <functional>

namespace game {
class TForm1;
}

namespace testgame {

// Drives a game window the way a player does: arrow keys sent to its real
// window, and the ticks its cadencer would give, one per call. The cadencer
// itself is switched off so that the test alone paces the game.
class Pilote {
public:
    explicit Pilote(game::TForm1& fenetre);

    void appuie(Qt::Key touche);
    void relache(Qt::Key touche);
    void tique(int fois = 1);

    // Turns with the arrows to a heading (a multiple of the 3 degrees of a
    // tick): 270 looks along +X, 180 along +Z, 90 along -X, 0 along -Z.
    void tourneVers(double cap);

    // Holds the up arrow for `pas` ticks (0.4 unit each, when nothing stops).
    void avance(int pas);
    // Holds the up arrow until `arrive` holds or `pasMax` ticks have gone;
    // tells whether it held.
    bool avanceJusqua(const std::function<bool()>& arrive, int pasMax = 400);
    // The same with any key held (the down arrow walks backwards).
    bool tientJusqua(Qt::Key touche, const std::function<bool()>& arrive, int pasMax = 400);
    // Walks along the view until the body is within half a step of `x` or
    // `z` (whichever the heading moves), or is stopped.
    bool avanceVers(float coordonnee, int pasMax = 400);

private:
    game::TForm1& mFenetre;
};

} // namespace testgame
