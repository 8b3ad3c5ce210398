#pragma once

#include "src/combat/Weapon.h"
#include "src/framework/LayerDisplay.h"

#include <string>

class Player;
class SkillItem;

// The column of weapon buttons along the right edge of the game screen:
// mine, time bomb, rocket and bomb from the bottom up. Each shows the
// player's stock of its weapon and is disabled while the stock is empty; a
// click asks the game scene to use the weapon.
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
    // A click of the weapon's button: its handler.
    void use(Weapon weapon);

    // Every button from the player's stock: enabled while above 0, and its
    // badge.
    void updateSkill();

    // The click handlers, each asking for its weapon (see WeaponUse).
    void SkillBomDrop();
    void SkillBomTime();
    void SkillBomSpikes();
    void SkillFire();

protected:
    SkillLayer() = default;

private:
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
