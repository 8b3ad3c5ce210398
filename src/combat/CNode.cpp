/*
 * Makes a search node whose costs stay zero until they are set.
 */
#include "src/combat/CNode.h"

eng::RefPtr<CNode> CNode::create(CNode* parent, const eng::Vec2& cell)
{
    return eng::RefPtr<CNode>(new CNode(parent, cell));
}
