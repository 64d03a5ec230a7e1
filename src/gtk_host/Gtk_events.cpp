/*
 * Translates GDK input into the controls' Windows-style terms. Key values become virtual-key codes
 * by ranges first (letters, digits, keypad digits, function keys), then through kKeys; control
 * characters and key shift states build on that mapping and on the modifier mask. Button events
 * add or remove their own button, the wheel accumulator carries fractional scroll between calls,
 * and device points are scaled and clamped.
 */
#include "gtk_host/Gtk_events.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>

namespace Gtk_events {

using namespace Platform;

namespace {

// A GDK key value and its virtual-key code; kKeys is searched in order and the first match wins.
struct TKeyPair {
  uint32_t keyval;
  uint16_t key;
};

// Keys whose codes follow no range.
constexpr TKeyPair kKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},  // Shift+Tab
    {GDK_KEY_KP_Tab, VK_TAB},
    {GDK_KEY_Clear, VK_CLEAR},
    {GDK_KEY_KP_Begin, VK_CLEAR},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Delete, VK_DELETE},
    {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_KP_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_KP_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_KP_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},
    {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_Print, VK_SNAPSHOT},
    {GDK_KEY_Menu, VK_APPS},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_KP_Space, VK_SPACE},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Add, VK_ADD},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT},
    {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Divide, VK_DIVIDE},
    {GDK_KEY_Shift_L, VK_SHIFT},
    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Super_L, VK_LWIN},
    {GDK_KEY_Super_R, VK_RWIN},
    // Digits shifted on a US keyboard.
    {GDK_KEY_exclam, '1'},
    {GDK_KEY_at, '2'},
    {GDK_KEY_numbersign, '3'},
    {GDK_KEY_dollar, '4'},
    {GDK_KEY_percent, '5'},
    {GDK_KEY_asciicircum, '6'},
    {GDK_KEY_ampersand, '7'},
    {GDK_KEY_asterisk, '8'},
    {GDK_KEY_parenleft, '9'},
    {GDK_KEY_parenright, '0'},
    // Punctuation keys of a US keyboard, plain and shifted.
    {GDK_KEY_semicolon, VK_OEM_1},
    {GDK_KEY_colon, VK_OEM_1},
    {GDK_KEY_equal, VK_OEM_PLUS},
    {GDK_KEY_plus, VK_OEM_PLUS},
    {GDK_KEY_comma, VK_OEM_COMMA},
    {GDK_KEY_less, VK_OEM_COMMA},
    {GDK_KEY_minus, VK_OEM_MINUS},
    {GDK_KEY_underscore, VK_OEM_MINUS},
    {GDK_KEY_period, VK_OEM_PERIOD},
    {GDK_KEY_greater, VK_OEM_PERIOD},
    {GDK_KEY_slash, VK_OEM_2},
    {GDK_KEY_question, VK_OEM_2},
    {GDK_KEY_grave, VK_OEM_3},
    {GDK_KEY_asciitilde, VK_OEM_3},
    {GDK_KEY_bracketleft, VK_OEM_4},
    {GDK_KEY_braceleft, VK_OEM_4},
    {GDK_KEY_backslash, VK_OEM_5},
    {GDK_KEY_bar, VK_OEM_5},
    {GDK_KEY_bracketright, VK_OEM_6},
    {GDK_KEY_braceright, VK_OEM_6},
    {GDK_KEY_apostrophe, VK_OEM_7},
    {GDK_KEY_quotedbl, VK_OEM_7},
};

// The modifier a key value is, as a shift-state item; false for others.
bool ModifierOfKey(uint32_t keyval, TShiftStateItem& item) {
  // Only left and right Shift, Control and Alt count; Super and Caps Lock are left to the mask in
  // ShiftStateOfKey.
  switch (keyval) {
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      item = ssShift;
      return true;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      item = ssCtrl;
      return true;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      item = ssAlt;
      return true;
    default:
      return false;
  }
}

TShiftStateItem ShiftItemOfButton(TMouseButton button) {
  switch (button) {
    case mbLeft:
      return ssLeft;
    case mbRight:
      return ssRight;
    case mbMiddle:
      return ssMiddle;
  }
  return ssLeft;
}

}  // namespace

// Keys.

uint16_t VirtualKeyOfKeyval(uint32_t keyval) {
  // Lower-case letters sit 0x20 above upper-case ones in GDK's key values, which equal their ASCII
  // codes here, so 'a' (0x61) gives 'A' (0x41).
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<uint16_t>(keyval - 0x20);
  if ((keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) || (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9))
    return static_cast<uint16_t>(keyval);
  // Keypad digits count from VK_NUMPAD0: KP_7 gives 0x60 + 7 = 0x67.
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
    return static_cast<uint16_t>(VK_NUMPAD0 + (keyval - GDK_KEY_KP_0));
  // F1 to F24 run consecutively in both numberings, so F5 gives VK_F1 + 4.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
    return static_cast<uint16_t>(VK_F1 + (keyval - GDK_KEY_F1));
  for (const TKeyPair& pair : kKeys)
    if (pair.keyval == keyval) return pair.key;
  return 0;
}

char16_t ControlCharOfKey(uint32_t keyval, TShiftState shift) {
  switch (keyval) {
    // Enter, Backspace, Escape and Tab give their characters whatever the modifiers.
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return u'\r';
    case GDK_KEY_BackSpace:
      return u'\b';
    case GDK_KEY_Escape:
      return 27;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return u'\t';
    default:
      break;
  }
  // With Ctrl and no Alt, a letter key gives its place in the alphabet: Ctrl+C is 'C' - 'A' + 1 =
  // 3, whether the key value was c or C; with Alt held too the result is 0.
  if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    const uint16_t key = VirtualKeyOfKeyval(keyval);
    if (key >= 'A' && key <= 'Z') return static_cast<char16_t>(key - 'A' + 1);
  }
  return 0;
}

// Modifiers and buttons.

TShiftState ShiftStateOfModifiers(uint32_t modifiers) {
  TShiftState shift;
  // Buttons 1 to 3 become left, middle and right, matching MouseButtonOfGdkButton.
  if (modifiers & GDK_SHIFT_MASK) shift.Include(ssShift);
  if (modifiers & GDK_CONTROL_MASK) shift.Include(ssCtrl);
  if (modifiers & GDK_ALT_MASK) shift.Include(ssAlt);
  if (modifiers & GDK_BUTTON1_MASK) shift.Include(ssLeft);
  if (modifiers & GDK_BUTTON2_MASK) shift.Include(ssMiddle);
  if (modifiers & GDK_BUTTON3_MASK) shift.Include(ssRight);
  return shift;
}

TShiftState ShiftStateOfKey(uint32_t keyval, uint32_t modifiers, bool pressed) {
  TShiftState shift = ShiftStateOfModifiers(modifiers);
  TShiftStateItem item;
  // Only the key's own modifier is corrected: pressing Shift gives ssShift although the mask,
  // taken before the event, lacks it.
  if (ModifierOfKey(keyval, item)) {
    if (pressed)
      shift.Include(item);
    else
      shift.Exclude(item);
  }
  return shift;
}

bool MouseButtonOfGdkButton(uint32_t button, TMouseButton& mouse_button) {
  switch (button) {
    case GDK_BUTTON_PRIMARY:
      mouse_button = mbLeft;
      return true;
    case GDK_BUTTON_MIDDLE:
      mouse_button = mbMiddle;
      return true;
    case GDK_BUTTON_SECONDARY:
      mouse_button = mbRight;
      return true;
    default:
      return false;
  }
}

TShiftState ShiftStateOfButton(uint32_t modifiers, TMouseButton button, bool pressed,
                               bool double_click) {
  TShiftState shift = ShiftStateOfModifiers(modifiers);
  // ssDouble is only added on a press; a release removes just the button.
  if (pressed) {
    shift.Include(ShiftItemOfButton(button));
    if (double_click) shift.Include(ssDouble);
  } else {
    shift.Exclude(ShiftItemOfButton(button));
  }
  return shift;
}

// Wheel and coordinates.

int32_t TWheelAccumulator::Add(double dy) {
  // A NaN or infinite step is dropped so that it never enters the remainder kept for later calls.
  if (!std::isfinite(dy)) return 0;
  remainder_ += dy;
  // trunc rounds towards zero: dy 0.4 then 0.7 leaves about 1.1, giving one notch and keeping
  // about 0.1; -1.5 gives -1 notch and keeps -0.5.
  const double notches = std::trunc(remainder_);
  remainder_ -= notches;
  // A flood of steps cannot overflow the delta.
  const double delta = std::clamp(-notches * WHEEL_DELTA, -1e6, 1e6);
  return static_cast<int32_t>(delta);
}

TPoint DevicePoint(double x, double y, int32_t scale) {
  auto device = [scale](double v) {
    // A scale of zero or less is taken as 1; x 10.6 at scale 2 gives floor(21.2) = 21, and -0.5 at
    // scale 1 gives -1.
    const double d = std::floor(v * (scale > 0 ? scale : 1));
    // Clamping first keeps the value within int32_t's range, so the cast is always defined for
    // finite input.
    return static_cast<int32_t>(std::clamp(d, -1e9, 1e9));
  };
  return TPoint{device(x), device(y)};
}

}  // namespace Gtk_events
