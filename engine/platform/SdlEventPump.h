#pragma once

#include "engine/base/Types.h"

#include <SDL.h>

#include <map>

namespace eng {

class Application;
class EventDispatcher;

// Turns SDL events into engine input and application hooks, for the frame
// loops that run over SDL (desktop and browser): mouse and fingers as
// touches in design points, keys, game controllers, the window's size.
class SdlEventPump {
public:
    // What sends the application to the background: on the desktop the
    // window being minimised or losing focus, in the browser the page
    // being hidden.
    enum class Background { MINIMISED_OR_UNFOCUSED, HIDDEN };

    SdlEventPump(Application& app, SDL_Window* window, Background background);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // False once the window was closed.
    bool poll();
    // Set when the application came back, so the loop forgets the time away.
    bool takeResumed();
    // The Director's frame size follows the drawable: the design width still
    // fills it and the visible height follows its aspect ratio.
    void resized();
    // The page covers the game (a notice over it) or shows it again: as
    // the window going to the background and coming back.
    void setCovered(bool covered);
    // One event, as poll hands it on; a repeated background or foreground
    // change does nothing.
    void handle(const SDL_Event& e);

private:
    EventDispatcher& events();
    Vec2 windowToDesign(float x, float y);
    Vec2 fingerToDesign(float nx, float ny);
    int fingerId(SDL_FingerID finger);
    void toBackground();
    void toForeground();
    void cancelTouches();
    void toggleFullscreen();
    void handleWindowEvent(const SDL_WindowEvent& e);

    Application& app_;
    SDL_Window* window_;
    Background backgroundOn_;
    bool background_ = false;
    bool resumed_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace eng
