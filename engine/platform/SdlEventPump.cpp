/*
 * Drains SDL's event queue and turns each event into a call on the Director's dispatcher, on the
 * application or on the Director's frame size. poll feeds handle, which sorts by event type;
 * positions pass through windowToDesign on their way to touches. The mouse and the fingers share
 * one space of touch ids. Going to the background first cancels held touches and then calls the
 * application's hook; coming back sets a flag that the loop collects with takeResumed.
 */
#include "engine/platform/SdlEventPump.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace eng {

namespace {

// The mouse keeps id 0 for itself; finger ids start at 1, so the two can't be mistaken for each
// other.
constexpr int MOUSE_TOUCH_ID = 0;

// Letters, digits and F1 to F12 are mapped by offset, so KeyCode has to list them in SDL's order
// without gaps: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. Left and right modifiers merge
// into one code. Keys without a mapping give None, which handle drops.
KeyCode keyFromSdl(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCode::Alt;
    default: return KeyCode::None;
    }
}

// False for a button the engine has no name for; out is then left unset and must not be read.
bool buttonFromSdl(Uint8 b, ControllerButton& out)
{
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = ControllerButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = ControllerButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = ControllerButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = ControllerButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = ControllerButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = ControllerButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = ControllerButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = ControllerButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = ControllerButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = ControllerButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = ControllerButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = ControllerButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = ControllerButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = ControllerButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = ControllerButton::DpadRight; return true;
    default: return false;
    }
}

bool axisFromSdl(Uint8 a, ControllerAxis& out)
{
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = ControllerAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = ControllerAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = ControllerAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = ControllerAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = ControllerAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = ControllerAxis::TriggerRight; return true;
    default: return false;
    }
}

// F11 and Alt+Enter belong to the window, not to the game.
bool isFullscreenKey(const SDL_KeyboardEvent& k)
{
    return k.keysym.sym == SDLK_F11 ||
           ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
}

} // namespace

SdlEventPump::SdlEventPump(Application& app, SDL_Window* window, Background background)
    : app_(app), window_(window), backgroundOn_(background), nextFinger_(MOUSE_TOUCH_ID + 1)
{
}

SdlEventPump::~SdlEventPump()
{
    // Pads unplugged earlier were closed and erased in handle, so only those still in the map are
    // closed here.
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

bool SdlEventPump::poll()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting returns at once, and events queued behind it stay unhandled.
        if (e.type == SDL_QUIT) return false;
        handle(e);
    }
    return true;
}

// Reading clears the flag, so one return from the background is reported to one caller, once.
bool SdlEventPump::takeResumed()
{
    const bool r = resumed_;
    resumed_ = false;
    return r;
}

EventDispatcher& SdlEventPump::events()
{
    return *Director::getInstance()->getEventDispatcher();
}

// SDL gives the mouse in window units, while the Director converts from drawable pixels. On a
// high-density display with an 800 wide window and a 1600 wide drawable, x = 100 becomes pixel 200
// before the conversion to design points.
Vec2 SdlEventPump::windowToDesign(float x, float y)
{
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return Director::getInstance()->convertFrameToDesign(Vec2(x * float(dw) / float(ww), y * float(dh) / float(wh)));
}

// SDL gives finger positions as fractions of the window, so 0.5 in an 800 wide window is 400
// window units; from there on they take the mouse's path.
Vec2 SdlEventPump::fingerToDesign(float nx, float ny)
{
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return windowToDesign(nx * float(ww), ny * float(wh));
}

// A finger gets its number when first seen and keeps it until it lifts or is cancelled. Numbers
// are not handed out again: the same finger pressed anew gets the next one.
int SdlEventPump::fingerId(SDL_FingerID finger)
{
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    return fingers_[finger] = nextFinger_++;
}

void SdlEventPump::toBackground()
{
    // One departure can arrive as several events, such as focus lost and then minimised; the
    // application hears of the first only.
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void SdlEventPump::toForeground()
{
    if (!background_) return;
    background_ = false;
    // Set only on a real return, past the guard above, so a stray focus event doesn't make the
    // loop drop time.
    resumed_ = true;
    app_.applicationWillEnterForeground();
}

// What is held down when the window goes is let go: no touch stays
// pressed while the game waits in the background.
void SdlEventPump::cancelTouches()
{
    if (mouseDown_) events().dispatchTouch(TouchPhase::Cancelled, MOUSE_TOUCH_ID, lastMouse_);
    mouseDown_ = false;
    for (const auto& [finger, id] : fingers_) events().dispatchTouch(TouchPhase::Cancelled, id, lastMouse_);
    fingers_.clear();
}

void SdlEventPump::setCovered(bool covered)
{
    // Touches are cancelled before the application's hook runs, so the game sees them released
    // while it is still in the foreground. Covering twice is harmless: nothing is held by then and
    // toBackground returns early.
    if (covered) {
        cancelTouches();
        toBackground();
    } else {
        toForeground();
    }
}

void SdlEventPump::resized()
{
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // An empty drawable is ignored and the Director keeps its last frame size, so no aspect ratio
    // is worked out from a zero side.
    if (dw > 0 && dh > 0) Director::getInstance()->setFrameSize(Size(float(dw), float(dh)));
}

void SdlEventPump::toggleFullscreen()
{
    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so the test holds for
    // either kind of fullscreen.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The frame size is updated right away, without waiting for SDL's size event.
    resized();
}

void SdlEventPump::handleWindowEvent(const SDL_WindowEvent& e)
{
    // Each platform listens to its own pair of events: losing focus doesn't pause the browser
    // build, and a hidden window event doesn't pause the desktop one.
    const bool desktop = backgroundOn_ == Background::MINIMISED_OR_UNFOCUSED;
    const bool leaves = desktop ? e.event == SDL_WINDOWEVENT_MINIMIZED || e.event == SDL_WINDOWEVENT_FOCUS_LOST
                                : e.event == SDL_WINDOWEVENT_HIDDEN;
    const bool returns = desktop ? e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_FOCUS_GAINED
                                 : e.event == SDL_WINDOWEVENT_SHOWN;
    if (leaves || returns) setCovered(leaves);
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
}

void SdlEventPump::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. The finger cases
        // below deliver those touches already, so without this check one tap would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        lastMouse_ = windowToDesign(float(e.button.x), float(e.button.y));
        events().dispatchTouch(TouchPhase::Began, MOUSE_TOUCH_ID, lastMouse_);
        break;
    case SDL_MOUSEMOTION:
        // Moving without the button held is no touch. The point is remembered because a later
        // cancel has no position of its own.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        lastMouse_ = windowToDesign(float(e.motion.x), float(e.motion.y));
        events().dispatchTouch(TouchPhase::Moved, MOUSE_TOUCH_ID, lastMouse_);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was cancelled on the way to the background is dropped here, as
        // cancelTouches cleared mouseDown_.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        events().dispatchTouch(TouchPhase::Ended, MOUSE_TOUCH_ID, windowToDesign(float(e.button.x), float(e.button.y)));
        break;
    case SDL_FINGERDOWN:
        events().dispatchTouch(TouchPhase::Began, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        events().dispatchTouch(TouchPhase::Moved, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        events().dispatchTouch(TouchPhase::Ended, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
        // Forgotten only after the dispatch, which still needs the finger's number.
        fingers_.erase(e.tfinger.fingerId);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (isFullscreenKey(e.key)) {
            // Repeats are ignored, or holding the key would flip the window back and forth.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
            break;
        }
        // A held key reaches the game as one press and one release, without the system's key
        // repeat.
        if (e.key.repeat) break;
        if (KeyCode k = keyFromSdl(e.key.keysym.sym); k != KeyCode::None)
            events().dispatchKey(k, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In this event which is a device index, while the later controller events carry the
        // joystick's instance id. The map is therefore keyed by the instance id, or removal would
        // not find the pad.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (ControllerAxis axis; axisFromSdl(e.caxis.axis, axis)) {
            // Raw values run from -32768 to 32767, so full deflection one way gives slightly less
            // than -1 and needs the clamp. SDL's stick y grows downwards: a stick pushed fully up
            // reads -32768, is clamped to -1 and leaves as 1.
            float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
            if (axis == ControllerAxis::LeftY || axis == ControllerAxis::RightY) v = -v;  // y up
            events().dispatchControllerAxis(e.caxis.which, axis, v);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (ControllerButton b; buttonFromSdl(e.cbutton.button, b))
            events().dispatchControllerButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

} // namespace eng
