#pragma once

namespace eng {

// Keys the frame loop reports; others are not delivered.
enum class KeyCode {
    None,
    Escape,  // also the phone's back button
    Enter,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Shift,
    Ctrl,
    Alt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Stick axes in [-1, 1] with y positive up; triggers in [0, 1].
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

enum class ControllerButton {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};

} // namespace eng
