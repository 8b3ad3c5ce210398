#pragma once

#include "src/framework/LayerDisplay.h"

#include "engine/base/Types.h"

#include <string>

class DroppingObject;
class Player;
class SkillItem;

// The four weapons, by the button that uses them.
enum class Weapon { BOMB, TIME_BOMB, MINE, ROCKET };

// The column of weapon buttons along the right edge of the game screen:
// mine, time bomb, rocket and bomb from the bottom up. Each shows the
// player's stock of its weapon and is disabled while the stock is empty.
class SkillLayer : public LayerDisplay {
public:
    // The layer of the game scene's player; null when a picture can't be
    // loaded.
    static eng::RefPtr<SkillLayer> create();
    bool init() override;

    virtual SkillItem* getBtnBombDrop() const { return btnBombDrop.get(); }
    virtual void setBtnBombDrop(SkillItem* button);
    virtual SkillItem* getBtnBombFire() const { return btnBombFire.get(); }
    virtual void setBtnBombFire(SkillItem* button);
    virtual SkillItem* getBtnBombSpike() const { return btnBombSpike.get(); }
    virtual void setBtnBombSpike(SkillItem* button);
    virtual SkillItem* getBtnBombTime() const { return btnBombTime.get(); }
    virtual void setBtnBombTime(SkillItem* button);
    // Always empty: enemies freeze only by the snowflake pick-up.
    virtual SkillItem* getBtnSnowFlake() const { return btnSnowFlake.get(); }
    virtual void setBtnSnowFlake(SkillItem* button);

    SkillItem* getButton(Weapon weapon) const;
    // Clicks the weapon's button as a finger does; a disabled button
    // sends no click. The keys, the controller and scripts come here.
    void press(Weapon weapon);
    // A click of the weapon's button: recorded, then its handler.
    void use(Weapon weapon);

    // Every button from the player's stock: enabled while above 0, and its
    // badge.
    void updateSkill();

    // The click handlers. Nothing happens while the game is paused.
    // A bomb into the cell in front of the player.
    void SkillBomDrop();
    // A time bomb into the cell in front of the player.
    void SkillBomTime();
    // A mine into the cell behind the player.
    void SkillBomSpikes();
    // A rocket ahead, when the two cells ahead are empty.
    void SkillFire();

protected:
    SkillLayer() = default;

private:
    // One kind of bomb the player puts down: its stock, where it goes and
    // how it is made.
    struct BombUse {
        int (Player::*stock)() const;
        void (Player::*setStock)(int);
        bool behind;  // a mine goes behind the player
        eng::RefPtr<DroppingObject> (*make)();
        const char* sound;
    };
    // Puts the bomb into its cell when that cell is empty or dirt, and
    // spends one.
    void placeBomb(const BombUse& use);
    // A button at the right edge: its pictures (the normal one also while
    // pressed), height and weapon.
    eng::RefPtr<SkillItem> makeButton(const std::string& normal, const std::string& disabled, float y, Weapon weapon);

    Player* player = nullptr;  // the game scene's
    eng::RefPtr<SkillItem> btnBombDrop;
    eng::RefPtr<SkillItem> btnBombFire;
    eng::RefPtr<SkillItem> btnBombSpike;
    eng::RefPtr<SkillItem> btnBombTime;
    eng::RefPtr<SkillItem> btnSnowFlake;
};
