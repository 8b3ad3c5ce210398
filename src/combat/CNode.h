#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

// A cell reached by the path search, with its costs and the node it was
// reached from.
class CNode : public eng::Ref {
public:
    static eng::RefPtr<CNode> create(CNode* parent, const eng::Vec2& cell);

    CNode* getParent() const { return parent; }
    const eng::Vec2& getCell() const { return cell; }
    int getHCost() const { return hCost; }
    void setHCost(int cost) { hCost = cost; }
    int getFCost() const { return fCost; }
    void setFCost(int cost) { fCost = cost; }
    int getGCost() const { return gCost; }
    void setGCost(int cost) { gCost = cost; }

private:
    CNode(CNode* from, const eng::Vec2& at) : parent(from), cell(at) {}

    CNode* parent = nullptr;  // kept alive by the search's lists
    eng::Vec2 cell;
    int hCost = 0;
    int fCost = 0;
    int gCost = 0;
};
