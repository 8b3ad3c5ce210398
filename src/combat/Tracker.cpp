/*
 * Chooses a move whenever the enemy is not acting. A distance check comes first, so the path
 * search runs only for a player within range; its result is reduced to one step, and the path is
 * worked out anew at the next decision.
 */
#include "src/combat/Tracker.h"

#include "src/combat/AStar.h"
#include "src/objects/Player.h"
#include "src/world/World.h"

eng::RefPtr<Tracker> Tracker::create()
{
    eng::RefPtr<Tracker> tracker(new Tracker());
    return tracker->initEnemy(AnimationKey::TRACKER_KEY, SPEED, false) ? tracker : nullptr;
}

void Tracker::inputUpdate()
{
    if (isActing()) return;
    const Player* player = World::current()->getPlayer();
    const eng::Vec2 own = getMatrixPos();
    if (player) {
        const eng::Vec2 target = player->getMatrixPos();
        if (AStar::getEuclideDistance(own, target) <= float(range)) {
            const NodeList path = AStar::calculatePath(own, target, range);
            // The player in its own cell leaves no step to take.
            if (path.size() == 1) return;
            if (!path.empty()) {
                // The path runs from the player back to this cell, so the next step is the last
                // entry but one. From (3,3) to (4,3) the offset is (1,0), which is right; left is
                // what remains when no other offset matches.
                const eng::Vec2 offset = path[path.size() - 2]->getCell() - own;
                int dir = DIR_LEFT;
                if (offset == eng::Vec2(0.f, 1.f))
                    dir = DIR_DOWN;
                else if (offset == eng::Vec2(0.f, -1.f))
                    dir = DIR_UP;
                else if (offset == eng::Vec2(1.f, 0.f))
                    dir = DIR_RIGHT;
                // A blocked step makes it wait rather than wander off the path.
                if (isMovable(dir))
                    head(dir);
                else
                    stop();
                return;
            }
        }
    }
    // Out of range, or no way to him inside it.
    roam(3, frontDir);
}
