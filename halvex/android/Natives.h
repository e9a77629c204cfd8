// The frame tick and the joystick key table, reachable from tests.
#pragma once

extern "C" void MyTick();

// Android key code -> portable key; 100 for codes the table does not list.
int joystickPortableKey(int keyCode);
