#pragma once

#include "engine/scene/Scene.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/WidgetWindow.h"
#include "src/framework/LayerIds.h"

#include <utility>
#include <vector>

// A panel, menu or popup shown on a scene: a layer with an identity, the
// container layer it goes into, and its own entrance and exit.
class LayerDisplay : public eng::Layer {
public:
    static eng::RefPtr<LayerDisplay> create();

    // Played when the panel is shown and when it is asked to hide.
    virtual void onExitTransition() {}
    virtual void onEnterTransition() {}

    virtual LAYER_ID getLayerId() const { return layerId_; }
    virtual void setLayerId(LAYER_ID id) { layerId_ = id; }
    virtual LAYER_INDEX getLayerIndex() const { return layerIndex_; }
    virtual void setLayerIndex(LAYER_INDEX index) { layerIndex_ = index; }
    // What the panel is to show, handed over by whoever shows it. The panel
    // reads it when it enters and then clears it, dropping its reference.
    virtual eng::Ref* getSender() const { return sender_.get(); }
    virtual void setSender(eng::Ref* sender) { sender_ = sender; }
    // The panel's backdrop picture.
    virtual eng::ImageView* getBackground() const { return background_.get(); }
    virtual void setBackground(eng::ImageView* background) { background_ = background; }

    // In the scene graph and not on its way out.
    virtual bool isShown() const { return getParent() != nullptr; }

    // Root of the panel's widgets; subclasses add it to themselves.
    eng::WidgetWindow* getWidgetWindow() const { return widgetWindow.get(); }

    // Where a node placed on the visible area stays as the area changes
    // size: at its distance from the top edge, or from the centre.
    enum class Keep { TOP, CENTRE };
    void keepTo(Keep keep, eng::Node* node);
    // The nodes kept to the top edge or the centre move with them, then
    // layout() places the rest.
    void onVisibleSizeChanged(const eng::Size& visible) override;

protected:
    LayerDisplay();
    // What else follows the visible area, after the kept nodes have moved:
    // `rise` is how far its top edge went up (down when negative).
    virtual void layout(float rise) {}

    eng::RefPtr<eng::WidgetWindow> widgetWindow;

private:
    std::vector<std::pair<Keep, eng::RefPtr<eng::Node>>> kept_;
    // The visible size the panel is laid out for.
    eng::Size laidOutFor_;
    LAYER_ID layerId_ = LAYER_NONE;
    LAYER_INDEX layerIndex_ = LAYER_INDEX_NONE;
    eng::RefPtr<eng::Ref> sender_;
    eng::RefPtr<eng::ImageView> background_;
};
