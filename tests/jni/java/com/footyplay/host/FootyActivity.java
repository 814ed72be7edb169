package com.footyplay.host;

// The module's default host class, as a host that keeps the default name
// declares it: the module as shipped, with no test probes, exports these.
public class FootyActivity {
    public native void nativeSetResourceRoots(String[] roots);
    public native void nativeSurfaceCreated(int width, int height);
    public native void nativeSurfaceChanged(int width, int height);
    public native void nativeRunFrame(float seconds);
    public native void goFreeKickGoal();
}
