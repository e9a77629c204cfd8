// The frame tick and the joystick key table, reachable from tests.
#pragma once

#include <jni.h>

extern "C" void MyTick();

// Android key code -> portable key; 100 for codes the table does not list.
int joystickPortableKey(int keyCode);

// The activity's service natives; Java calls them on its own threads and
// they hand their answers to the frame.
extern "C" {
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeFacebookMessage(JNIEnv*, jobject,
                                                                                jstring);
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeSwrveMessage(JNIEnv*, jobject,
                                                                             jstring);
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData(JNIEnv*,
                                                                                       jobject,
                                                                                       jstring,
                                                                                       jstring);
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeSetProductDetailsData(JNIEnv*,
                                                                                      jobject,
                                                                                      jstring);
}
