// GDK's input in the controls' terms, without a display.
#include "gtk_host/Gtk_events.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Gtk_events;
using namespace Platform;

// Letters of either case give the upper-case key, and the shifted symbols give the digit key they
// share (exclam gives '1', parenright gives '0'). The keypad's navigation and Enter keys give the
// same code as the main ones. Dead keys, accented letters, VoidSymbol, 0 and the largest 32-bit
// value all give 0.
TEST(GtkEvents, KeyvalsGiveVirtualKeys) {
  struct Case {
    uint32_t keyval;
    uint16_t key;
  };
  const Case cases[] = {
      {GDK_KEY_a, 'A'},
      {GDK_KEY_A, 'A'},
      {GDK_KEY_z, 'Z'},
      {GDK_KEY_Z, 'Z'},
      {GDK_KEY_0, '0'},
      {GDK_KEY_9, '9'},
      {GDK_KEY_exclam, '1'},
      {GDK_KEY_parenright, '0'},
      {GDK_KEY_Down, VK_DOWN},
      {GDK_KEY_KP_Down, VK_DOWN},
      {GDK_KEY_Up, VK_UP},
      {GDK_KEY_Left, VK_LEFT},
      {GDK_KEY_Right, VK_RIGHT},
      {GDK_KEY_Home, VK_HOME},
      {GDK_KEY_End, VK_END},
      {GDK_KEY_Page_Up, VK_PRIOR},
      {GDK_KEY_Page_Down, VK_NEXT},
      {GDK_KEY_KP_Page_Down, VK_NEXT},
      {GDK_KEY_Return, VK_RETURN},
      {GDK_KEY_KP_Enter, VK_RETURN},
      {GDK_KEY_Tab, VK_TAB},
      {GDK_KEY_ISO_Left_Tab, VK_TAB},
      {GDK_KEY_Escape, VK_ESCAPE},
      {GDK_KEY_BackSpace, VK_BACK},
      {GDK_KEY_Delete, VK_DELETE},
      {GDK_KEY_Insert, VK_INSERT},
      {GDK_KEY_space, VK_SPACE},
      {GDK_KEY_F1, VK_F1},
      {GDK_KEY_F4, VK_F4},
      {GDK_KEY_F12, VK_F12},
      {GDK_KEY_F24, VK_F24},
      {GDK_KEY_KP_0, VK_NUMPAD0},
      {GDK_KEY_KP_9, VK_NUMPAD0 + 9},
      {GDK_KEY_KP_Add, VK_ADD},
      {GDK_KEY_KP_Decimal, VK_DECIMAL},
      {GDK_KEY_Shift_L, VK_SHIFT},
      {GDK_KEY_Shift_R, VK_SHIFT},
      {GDK_KEY_Control_R, VK_CONTROL},
      {GDK_KEY_Alt_L, VK_MENU},
      {GDK_KEY_semicolon, VK_OEM_1},
      {GDK_KEY_colon, VK_OEM_1},
      {GDK_KEY_comma, VK_OEM_COMMA},
      {GDK_KEY_minus, VK_OEM_MINUS},
      {GDK_KEY_period, VK_OEM_PERIOD},
      {GDK_KEY_slash, VK_OEM_2},
      {GDK_KEY_bracketleft, VK_OEM_4},
      {GDK_KEY_apostrophe, VK_OEM_7},
      {GDK_KEY_Menu, VK_APPS},
      // Keys with no code.
      {GDK_KEY_dead_acute, 0},
      {GDK_KEY_eacute, 0},
      {GDK_KEY_VoidSymbol, 0},
      {0, 0},
      {0xFFFFFFFFu, 0},
  };
  // The keyval is printed in hex so that a failing row can be found in the table.
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyOfKeyval(c.keyval), c.key) << std::hex << "keyval 0x" << c.keyval;
}

// Ctrl with a letter gives that letter's place in the alphabet, whatever its case or Shift: a
// gives 1, c gives 3, Z gives 26. Ctrl with a digit, and Ctrl with Alt, give 0.
TEST(GtkEvents, ControlCharactersOfKeys) {
  struct Case {
    uint32_t keyval;
    TShiftState shift;
    char16_t ch;
  };
  const Case cases[] = {
      {GDK_KEY_Return, {}, u'\r'},
      {GDK_KEY_KP_Enter, {}, u'\r'},
      {GDK_KEY_BackSpace, {}, u'\b'},
      {GDK_KEY_Escape, {}, 27},
      {GDK_KEY_Tab, {}, u'\t'},
      {GDK_KEY_ISO_Left_Tab, {ssShift}, u'\t'},
      {GDK_KEY_a, {ssCtrl}, 1},
      {GDK_KEY_Z, {ssCtrl, ssShift}, 26},
      {GDK_KEY_c, {ssCtrl}, 3},
      // Printable keys come from the input method, not from here.
      {GDK_KEY_a, {}, 0},
      {GDK_KEY_A, {ssShift}, 0},
      {GDK_KEY_space, {}, 0},
      {GDK_KEY_1, {ssCtrl}, 0},
      {GDK_KEY_a, {ssCtrl, ssAlt}, 0},  // AltGr on many layouts
      {GDK_KEY_Down, {}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlCharOfKey(c.keyval, c.shift), c.ch) << std::hex << "keyval 0x" << c.keyval;
}

// Only Shift, Ctrl, Alt and mouse buttons 1 to 3 (left, middle, right) become flags.
TEST(GtkEvents, ModifiersGiveShiftStates) {
  EXPECT_EQ(ShiftStateOfModifiers(0), TShiftState());
  EXPECT_EQ(ShiftStateOfModifiers(GDK_SHIFT_MASK), TShiftState({ssShift}));
  EXPECT_EQ(ShiftStateOfModifiers(GDK_CONTROL_MASK | GDK_ALT_MASK), TShiftState({ssCtrl, ssAlt}));
  EXPECT_EQ(ShiftStateOfModifiers(GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK),
            TShiftState({ssLeft, ssMiddle, ssRight}));
  // Modifiers the controls have no name for are left out.
  EXPECT_EQ(ShiftStateOfModifiers(GDK_SUPER_MASK | GDK_LOCK_MASK | GDK_META_MASK |
                                  GDK_BUTTON4_MASK | GDK_HYPER_MASK),
            TShiftState());
}

// The key's own modifier is added on a press and removed on a release. Left and right keys share
// one flag, so releasing Shift_R under GDK_SHIFT_MASK leaves nothing.
TEST(GtkEvents, KeyEventsTellModifiersAsTheyAreAfterTheKey) {
  // GDK reports the mask from before the event.
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Shift_L, 0, true), TShiftState({ssShift}));
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Shift_R, GDK_SHIFT_MASK, false), TShiftState());
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Control_L, GDK_SHIFT_MASK, true),
            TShiftState({ssShift, ssCtrl}));
  // Releasing Alt with Alt and Ctrl held leaves only Ctrl.
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Alt_R, GDK_ALT_MASK | GDK_CONTROL_MASK, false),
            TShiftState({ssCtrl}));
  // A key that is not a modifier leaves the mask as it was, on a press or a release.
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Down, GDK_SHIFT_MASK, true), TShiftState({ssShift}));
  EXPECT_EQ(ShiftStateOfKey(GDK_KEY_Down, GDK_SHIFT_MASK, false), TShiftState({ssShift}));
}

// Only the primary, middle and secondary buttons are known. For any other number the function
// returns false, and the output is not checked.
TEST(GtkEvents, ButtonsAndTheirShiftStates) {
  struct Case {
    uint32_t button;
    bool known;
    TMouseButton mouse_button;
  };
  const Case cases[] = {
      {GDK_BUTTON_PRIMARY, true, mbLeft},
      {GDK_BUTTON_MIDDLE, true, mbMiddle},
      {GDK_BUTTON_SECONDARY, true, mbRight},
      {0, false, mbLeft},
      {4, false, mbLeft},
      {8, false, mbLeft},
      {9, false, mbLeft},
  };
  // The output starts at mbLeft so that it holds a defined value before each call.
  for (const Case& c : cases) {
    TMouseButton button = mbLeft;
    EXPECT_EQ(MouseButtonOfGdkButton(c.button, button), c.known) << c.button;
    if (c.known) {
      EXPECT_EQ(button, c.mouse_button) << c.button;
    }
  }
  // A press adds its button, a release takes it away; the second press of
  // a double click says so.
  EXPECT_EQ(ShiftStateOfButton(0, mbLeft, true, false), TShiftState({ssLeft}));
  EXPECT_EQ(ShiftStateOfButton(GDK_SHIFT_MASK, mbRight, true, true),
            TShiftState({ssShift, ssRight, ssDouble}));
  EXPECT_EQ(ShiftStateOfButton(GDK_BUTTON1_MASK, mbLeft, false, false), TShiftState());
  // Releasing the middle button takes ssMiddle away, but the other held button and Ctrl stay.
  EXPECT_EQ(ShiftStateOfButton(GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_CONTROL_MASK, mbMiddle,
                               false, false),
            TShiftState({ssLeft, ssCtrl}));
}

// A step of +1 (towards the user) gives -WHEEL_DELTA, so the sign is the reverse of GDK's.
TEST(GtkEvents, ScrollStepsBecomeWheelNotches) {
  TWheelAccumulator wheel;
  EXPECT_EQ(wheel.Add(1), -WHEEL_DELTA);  // towards the user
  EXPECT_EQ(wheel.Add(-1), WHEEL_DELTA);
  EXPECT_EQ(wheel.Add(-3), 3 * WHEEL_DELTA);
  // Touchpad fractions wait until they make a notch, in either direction.
  EXPECT_EQ(wheel.Add(0.4), 0);
  EXPECT_EQ(wheel.Add(0.4), 0);
  // 0.4 + 0.4 + 0.4 = 1.2 makes one notch and keeps 0.2, which then carries into the next calls.
  EXPECT_EQ(wheel.Add(0.4), -WHEEL_DELTA);
  EXPECT_EQ(wheel.Add(-0.3), 0);  // 0.2 - 0.3
  // -0.1 - 0.95 = -1.05 passes a whole notch the other way, so one WHEEL_DELTA comes out.
  EXPECT_EQ(wheel.Add(-0.95), WHEEL_DELTA);
  wheel.Reset();
  EXPECT_EQ(wheel.Add(0.9), 0);
  // Without this Reset, the kept 0.9 plus 0.5 would make 1.4 and give a notch.
  wheel.Reset();
  EXPECT_EQ(wheel.Add(0.5), 0);
  // Nonsense from a device is dropped, and a flood stays in range.
  EXPECT_EQ(wheel.Add(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(wheel.Add(std::numeric_limits<double>::infinity()), 0);
  // A huge step is clamped to -1000000 and not overflowed.
  EXPECT_EQ(wheel.Add(1e300), -1000000);
}

// The device point is the logical one times the scale, rounded down. 10.75 × 2 = 21.5 gives 21,
// and 0.4 × 2 = 0.8 gives 0.
TEST(GtkEvents, LogicalCoordinatesBecomeDevicePixels) {
  EXPECT_EQ(DevicePoint(10.0, 20.0, 1), (TPoint{10, 20}));
  EXPECT_EQ(DevicePoint(10.0, 20.0, 2), (TPoint{20, 40}));
  EXPECT_EQ(DevicePoint(10.75, 0.4, 2), (TPoint{21, 0}));
  // Flooring, not truncation towards zero: -0.5 gives -1 and -3.2 gives -4.
  EXPECT_EQ(DevicePoint(-0.5, -3.2, 1), (TPoint{-1, -4}));  // left of the widget stays left
  EXPECT_EQ(DevicePoint(5.0, 5.0, 0), (TPoint{5, 5}));      // no scale yet counts as 1
  // Results are clamped to ±1000000000.
  EXPECT_EQ(DevicePoint(1e300, -1e300, 3), (TPoint{1000000000, -1000000000}));
}

}  // namespace
