package org.boardgames.app;

// Stands in for the hosting activity: counts the calls the native library makes, and forwards
// the lifecycle to the library's natives as a real activity does.
public class AppActivity {
    public static int keepScreenOnCalls = 0;
    public static int keepScreenOffCalls = 0;

    public static void setKeepScreenOn() { keepScreenOnCalls++; }
    public static void setKeepScreenOff() { keepScreenOffCalls++; }
    public static void fail() { throw new IllegalStateException("expected by the test"); }

    static native void nativeOnPause();
    static native void nativeOnResume();
    static native boolean nativeSurfaceCreated();
    static native void nativeSurfaceChanged(int width, int height);
    static native void nativeSurfaceDestroyed();
    static native void nativeOnBackPressed();
    static native void nativeOnLowMemory();
    static native boolean nativeSetWritablePath(String absoluteFolder);

    // What the activity's callbacks would call.
    public static void onPause() { nativeOnPause(); }
    public static void onResume() { nativeOnResume(); }
    public static boolean surfaceCreated() { return nativeSurfaceCreated(); }
    public static void surfaceChanged(int width, int height) { nativeSurfaceChanged(width, height); }
    public static void surfaceDestroyed() { nativeSurfaceDestroyed(); }
    public static void onBackPressed() { nativeOnBackPressed(); }
    public static void onLowMemory() { nativeOnLowMemory(); }
    public static boolean setWritablePath(String folder) { return nativeSetWritablePath(folder); }
}
