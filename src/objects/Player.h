#pragma once

#include "src/combat/BaseCharacter.h"

class DroppingObject;

// The character the user steers. It takes one direction command at a time
// when no move runs, digs ground, pushes stones, bombs and gold boxes
// sideways (time bombs any way), collects what it walks into, keeps the
// level's counters and loses a life when hit.
class Player : public BaseCharacter {
public:
    // Points per second of the clock and per weapon left that the
    // end-of-level bonus can add.
    static constexpr int BONUS_PER_SECOND = 3;
    static constexpr int BONUS_PER_WEAPON = 30;
    // Fuel one cell costs; less than this and the player can't move.
    static constexpr double FUEL_PER_CELL = 0.12;
    static constexpr float FULL_FUEL = 100.f;
    // Ticks after a lost life in which hits cost nothing.
    static constexpr int INVULNERABLE_TICKS = 10;

    // The player of the game scene's level: its goal and stock are the
    // level's plus what was bought before it.
    static eng::RefPtr<Player> create();

    virtual int getTimePlay() const { return timePlay; }
    virtual void setTimePlay(int t) { timePlay = t; }
    virtual DroppingObject* getObjectPushing() const { return objectPushing.get(); }
    virtual void setObjectPushing(DroppingObject* object);

    // IDLE plays animation 0, MOVE and PUSH animation 1.
    int stateToAnimation(State state) const override;
    // Comes to rest when no move runs.
    void inputUpdate() override;
    // The invulnerability clock, then what the cell being entered holds.
    bool worldUpdate() override;
    // A hit: a life (unless just hit), a snap to the cell and a blast; nothing
    // once the level is lost or won. The player stays in play; false.
    bool destroy() override;
    // The character blast around the player's cell.
    void onDestroyObject() override;
    // Claims the cell, digging ground.
    bool updateTile(const eng::Vec2& cell) override;
    // One cell in `dir`, leaving 36 behind; costs fuel.
    bool move(int dir, State state) override;
    // May set the object to push.
    bool isMovable(int dir) override;

    // A direction command: taken only when no move runs.
    void executeControl(int dir);
    // The object being pushed can't move after all: the push just started
    // is called off and the player stands in its own cell again.
    void pushRefused();
    // Applies a picked-up object.
    void collectItem(DataObject* object);
    // The menu bar shows the score.
    void updateScore();
    // The weapon buttons show the stock.
    void updateSkills();

    bool isGameOver() const { return gameOver; }
    int getScore() const { return score; }
    void setScore(int s) { score = s; }
    int getDiamondsLeft() const { return diamondsLeft; }
    void setDiamondsLeft(int n) { diamondsLeft = n; }
    float getFuel() const { return fuel; }
    void setFuel(float f) { fuel = f; }
    int getEnemiesLeft() const { return enemiesLeft; }
    void setEnemiesLeft(int n) { enemiesLeft = n; }
    int getTimeAllowance() const { return timeAllowance; }
    void setTimeAllowance(int seconds) { timeAllowance = seconds; }
    int getBombCount() const { return bombCount; }
    void setBombCount(int n) { bombCount = n; }
    int getTimeBombCount() const { return timeBombCount; }
    void setTimeBombCount(int n) { timeBombCount = n; }
    int getRocketCount() const { return rocketCount; }
    void setRocketCount(int n) { rocketCount = n; }
    int getMineCount() const { return mineCount; }
    void setMineCount(int n) { mineCount = n; }
    int getDiamondsCollected() const { return diamondsCollected; }
    void setDiamondsCollected(int n) { diamondsCollected = n; }
    float getFuelLeft() const { return fuelLeft; }
    void setFuelLeft(float f) { fuelLeft = f; }
    int getEnemiesDestroyed() const { return enemiesDestroyed; }
    void setEnemiesDestroyed(int n) { enemiesDestroyed = n; }
    int getTimeLeft() const { return timeLeft; }
    void setTimeLeft(int t) { timeLeft = t; }
    bool isInvulnerable() const { return invulnerable; }
    void setInvulnerable(bool on) { invulnerable = on; }
    int getInvulnerableTicks() const { return invulnerableTicks; }

protected:
    Player() = default;
    bool initPlayer();

private:
    // The object of a list of pushable things that the player may push in
    // `dir`, or null.
    DroppingObject* findPushable(uint32_t listCode, int dir) const;
    // The loose object of cell code `code` falling into `cell`, or null.
    DroppingObject* fallingInto(const eng::Vec2& cell, int code) const;
    // The dig effect and sound at a cell being dug.
    void dig(const eng::Vec2& cell);
    // Collects the first object of a kind overlapping `area`.
    void collectFrom(uint32_t listCode, const eng::Rect& area);

    bool gameOver = false;
    int timePlay = 0;
    int score = 0;
    int diamondsLeft = 0;
    float fuel = 0.f;
    int enemiesLeft = 0;
    int timeAllowance = 0;
    int bombCount = 0;
    int timeBombCount = 0;
    int rocketCount = 0;
    int mineCount = 0;
    int diamondsCollected = 0;
    float fuelLeft = 0.f;
    int enemiesDestroyed = 0;
    int timeLeft = 0;
    bool invulnerable = false;
    int invulnerableTicks = INVULNERABLE_TICKS;
    eng::RefPtr<DroppingObject> objectPushing;
};
