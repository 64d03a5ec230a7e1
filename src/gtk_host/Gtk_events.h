// GDK's input in the controls' terms: key values as virtual-key codes and
// the control characters a key types, pointer buttons as mouse buttons,
// modifier masks as shift states, scroll steps as wheel deltas, and window
// coordinates as device pixels. Pure functions of their arguments (the
// wheel accumulator keeps only its own remainder), so they run without a
// display. Key values and modifier masks are GDK's numbers, taken as plain
// integers so that this header needs no GTK.
#pragma once

#include <cstdint>

#include "platform/Controls.h"
#include "platform/Geometry.h"

namespace Gtk_events {

using Platform::TMouseButton;
using Platform::TPoint;
using Platform::TShiftState;

// Virtual-key codes that the controls' header leaves unnamed.
inline constexpr uint16_t VK_CLEAR = 0x0C, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_SNAPSHOT = 0x2C,
                          VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
                          VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
                          VK_DIVIDE = 0x6F, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
                          VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC,
                          VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF,
                          VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD,
                          VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2;

// Keys.

// The virtual-key code of a key value; 0 for keys that have none (dead
// keys, letters outside A to Z, ...). Letters give 'A'..'Z' in either case;
// digits and punctuation give the code of the key that types them on a US
// keyboard, shifted or not ('!' gives '1', ':' gives VK_OEM_1); keypad keys
// give the keypad's codes, the keypad's arrows and pages those of the
// cursor keys.
uint16_t VirtualKeyOfKeyval(uint32_t keyval);

// The character a key types that no input method commits: carriage return
// for Enter, backspace, escape, tab, and Ctrl+A..Ctrl+Z as 1..26; 0 for
// every other key.
char16_t ControlCharOfKey(uint32_t keyval, TShiftState shift);

// Modifiers and buttons.

// The shift state of a GDK modifier mask: Shift, Control, Alt (the first
// modifier) and the first three buttons.
TShiftState ShiftStateOfModifiers(uint32_t modifiers);

// The shift state of a key event: GDK's mask tells the modifiers as they
// were before the event, the controls expect them as they are after it, so
// a pressed Shift, Control or Alt key is added and a released one removed.
TShiftState ShiftStateOfKey(uint32_t keyval, uint32_t modifiers, bool pressed);

// The mouse button of a GDK button number (1 left, 2 middle, 3 right);
// false for the others (back, forward, ...).
bool MouseButtonOfGdkButton(uint32_t button, TMouseButton& mouse_button);

// The shift state of a button event, after it as above: the pressed button
// added (and ssDouble for the second press of a double click), the released
// one removed.
TShiftState ShiftStateOfButton(uint32_t modifiers, TMouseButton button, bool pressed,
                               bool double_click);

// Wheel and coordinates.

// Turns scroll steps (GDK's dy, positive towards the user, one per notch,
// fractions from touchpads) into wheel deltas of 120 per whole notch,
// positive away from the user; fractions are kept until they make a notch.
class TWheelAccumulator {
 public:
  int32_t Add(double dy);
  void Reset() { remainder_ = 0; }

 private:
  double remainder_ = 0;
};

// A point in the widget's logical coordinates as device pixels: each
// coordinate times the scale factor, rounded down.
TPoint DevicePoint(double x, double y, int32_t scale);

}  // namespace Gtk_events
