#pragma once

#include "engine/base/Types.h"
#include "src/objects/Avatar.h"
#include "src/objects/CAction.h"
#include "src/objects/CEffect.h"
#include "src/objects/ObjectState.h"

#include <map>
#include <vector>

using ActionPool = std::vector<eng::RefPtr<CAction>>;
class ObjectLists;

// The base of every world object: a state, a pool of tick-counted actions,
// a map of timed effects and the per-tick update protocol of the
// world's main loop.
class DataObject : public Avatar {
public:
    // Animation index for a state; negative when the state has none.
    virtual int stateToAnimation(State state) const { return -1; }
    // The input pass of one tick at main-loop tick `loop`; true when destroyed.
    virtual bool update(unsigned int loop);
    virtual void effectUpdate();
    // The object's own decisions of a tick.
    virtual void inputUpdate() {}
    // The world pass of one tick; true when destroyed.
    virtual bool worldUpdate() { return destroyed_; }
    // Takes the object out of play, through its vanishing animation if it
    // has one; true.
    virtual bool destroy();
    // Ends the vanishing phase: the object is dropped at the end of the tick.
    virtual void cleanByEffect();
    // Called first by destroy, once.
    virtual void onDestroyObject() {}
    // Stops all actions and comes to rest.
    virtual void stop();
    virtual State getPreviousState() const { return previousState_; }
    virtual void setPreviousState(State state) { previousState_ = state; }

    State getState() const { return state_; }
    // A different state plays its animation and keeps the one it replaces
    // in previousState; the same state changes nothing.
    void changeState(State state);
    bool isDestroyed() const { return destroyed_; }
    bool isUpdateEnabled() const { return updateEnabled_; }
    bool getHasVanishAnimation() const { return hasVanishAnimation_; }
    void setHasVanishAnimation(bool vanish) { hasVanishAnimation_ = vanish; }

    void runAct(CAction* action);
    void stopAct(CAction* action);
    void stopActByTag(int tag);
    CAction* getActByTag(int tag) const;
    void stopAllAct();
    const ActionPool& getActionPool() const { return actionPool_; }
    // Whether any action runs: during the object's own move, told without a
    // look at the pool.
    bool isActing() const { return ownMoveFirst_ || !actionPool_.empty(); }
    // Where its moves report their displacement: the object itself when it
    // is a DeltaReporter, else null.
    virtual DeltaReporter* getDeltaReporter() { return dynamic_cast<DeltaReporter*>(this); }
    // Steps every pooled action once and drops the finished ones.
    void actionUpdate();

    // Replaces an effect of the same id without stopping it.
    void addEffect(CEffect* effect);
    // Drops the effect without stopping it; false when there was none.
    bool removeEffect(EffectId id);
    bool isEffected(EffectId id) const;
    void removeAllEffect();

    void pauseUpdate()
    {
        wake();
        updateEnabled_ = false;
    }
    void resumeUpdate()
    {
        wake();
        updateEnabled_ = true;
    }

    // A sleeping object is left out of the tick's passes: it has come to
    // rest and nothing about it changes until a cell it watches changes (see
    // TileMap::addSleeper) or something acts on it (actions, effects, state,
    // pause, a push, destruction), which wakes it.
    bool isAsleep() const { return asleep_; }
    void wake();
    // A sleeping object's animation plays on, and so does an endless one
    // that the ticks leave to drawing: drawing (and the check that it is on
    // screen) shows the frame of the world's last tick.
    void draw(eng::RenderQueue& queue, const eng::AffineTransform& transform, uint32_t flags) override;
    bool isOffScreen(const eng::RenderQueue& queue, const eng::AffineTransform& transform) override;
    // The frame due, shown or not yet.
    int getCurrentFrame() const override;
    // Off: every object stays awake, for comparing the two.
    static void setSleepAllowed(bool allowed) { sleepAllowed_ = allowed; }

    // 57 x 57 points around the position.
    eng::Rect getBound() const;
    eng::Rect getCollisionBound() const { return getBound(); }

protected:
    DataObject() = default;
    // Called by inputUpdate on finding nothing to do but rest: the object
    // falls asleep at the end of its input pass unless something still plays.
    void requestSleep() { sleepRequested_ = true; }
    // A one-tile move the object advances itself from plain data heads the
    // pool (see TiledObject::moveOneTile): actionUpdate steps it through
    // advanceOwnMove, never through its action, which only stands for it.
    void setOwnMoveFirst() { ownMoveFirst_ = ownMoveOnly_ = true; }
    // One tick of that move; true when it has ended.
    virtual bool advanceOwnMove() { return true; }
    // The ended move's tidy-up, run once it has left the pool.
    virtual void endOwnMove() {}

private:
    // Beside the flags below: every pass over the objects reads them.
    bool sleepRequested_ = false;
    bool asleep_ = false;
    bool ownMoveFirst_ = false;
    bool ownMoveOnly_ = false;  // and nothing queued behind it since

protected:
    bool updateEnabled_ = true;
    bool hasVanishAnimation_ = false;
    bool destroyed_ = false;
    State state_ = IDLE;

private:
    // Where the state leaves room: every update writes it.
    unsigned int updateTick_ = 0;

protected:
    std::map<EffectId, eng::RefPtr<CEffect>> effects_;
    State previousState_ = IDLE;
    ActionPool actionPool_;

private:
    void fallAsleep();
    // The tick whose frame is due: the world's last while asleep, else that
    // of the last update (or of waking).
    unsigned int frameTick() const;
    // Shows the frame animUpdate would have shown at that tick.
    void showDueFrame();
    static bool sleepAllowed_;
    eng::Vec2 sleepCell_;

    friend class ObjectLists;
    // The lists the object is in, and its order there; null and 0 while it
    // is in none.
    ObjectLists* lists_ = nullptr;
    uint64_t listOrder_ = 0;
};
