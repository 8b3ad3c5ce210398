#pragma once

class DataObject;

// What the world tells whoever shows it. The world decides; its view only
// draws and informs the player: nothing a view does changes the game.
class WorldView {
public:
    virtual ~WorldView() = default;

    // An object made during play joins the picture at z order `z`.
    virtual void objectPlaced(DataObject& object, int z) = 0;
    // A destroyed object plays its vanishing animation above the others.
    virtual void objectVanishing(DataObject& object) = 0;
    // Explosions shake the screen; the world asks again only once told
    // the shake is over.
    virtual void shakeScreen() = 0;
    // The level is lost (once).
    virtual void lost() = 0;
    // The player has gone through the door (once).
    virtual void won() = 0;

    // The seconds left on the level's clock, once a second.
    virtual void timeChanged(int seconds) = 0;
    // The player's counters as they now stand.
    virtual void fuelChanged(float fuel) = 0;
    virtual void diamondsLeftChanged(int diamonds) = 0;
    virtual void enemiesLeftChanged(int enemies) = 0;
    virtual void livesChanged(int lives) = 0;
    virtual void scoreChanged(int score) = 0;
    // The weapons the player holds have changed.
    virtual void stockChanged() = 0;
    // The player is out of play: no control reaches the game any more.
    virtual void controlsOff() = 0;
};
