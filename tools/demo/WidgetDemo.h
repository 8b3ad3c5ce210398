#pragma once

#include "src/framework/SceneDisplay.h"

// The widget and motion demo: every widget in its states on one panel,
// the interface motions replaying, and a popup over a veiled screen.
struct WidgetDemoOptions {
    bool openPopup = false;  // show the popup at the start
    bool focus = false;      // show the keyboard focus at the start
};

// Null (after a logged error naming the file) when an asset is missing.
eng::RefPtr<SceneDisplay> createWidgetDemo(const WidgetDemoOptions& options);
