package org.boardgames.app;

// Stands in for the hosting activity: counts the calls the native library makes.
public class AppActivity {
    public static int keepScreenOnCalls = 0;
    public static int keepScreenOffCalls = 0;

    public static void setKeepScreenOn() { keepScreenOnCalls++; }
    public static void setKeepScreenOff() { keepScreenOffCalls++; }
    public static void fail() { throw new IllegalStateException("expected by the test"); }
}
