#pragma once

// The hosting activity whose static setKeepScreenOn / setKeepScreenOff the exports call.
extern const char* const g_HostActivityClass;

// Called by the application when it returns to the foreground and when it leaves it. Each
// tells the device layer and calls the activity's static method "()V" of the same name;
// nothing happens on the Java side when there is no JVM, class or method.
extern "C" {
__attribute__((visibility("default"))) void jni_setKeepScreenOn();
__attribute__((visibility("default"))) void jni_setKeepScreenOff();
}
