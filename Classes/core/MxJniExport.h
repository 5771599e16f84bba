#pragma once

// The hosting activity whose static setKeepScreenOn / setKeepScreenOff the exports call, and
// on which the library registers its lifecycle natives when it is loaded.
extern const char* const g_HostActivityClass;

// Called by the application when it returns to the foreground and when it leaves it. Each
// tells the device layer and calls the activity's static method "()V" of the same name;
// nothing happens on the Java side when there is no JVM, class or method.
extern "C" {
__attribute__((visibility("default"))) void jni_setKeepScreenOn();
__attribute__((visibility("default"))) void jni_setKeepScreenOff();
}

// The activity's lifecycle, called from Java on the thread that runs the frame loop. Each is
// also registered on the activity class when the library loads, so the natives resolve whether
// or not the platform looks them up by name:
//   static native void nativeOnPause();            the app leaves the screen: loop, audio stop
//   static native void nativeOnResume();           back on the screen
//   static native boolean nativeSurfaceCreated();  a new GL surface: every GL object made again
//   static native void nativeSurfaceChanged(int width, int height);
//   static native void nativeSurfaceDestroyed();   the GL surface is gone
//   static native void nativeOnBackPressed();      the back key
//   static native void nativeOnLowMemory();        drop what can be rebuilt
//   static native boolean nativeSetWritablePath(String absoluteFolder);
