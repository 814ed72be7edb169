package footy_test;

// The host activity of the tests. Its package holds "_" so that the module's
// exported names must escape it ("_1") to be found at all.
public class HostActivity {
    // The module's engine glue, as a phone host calls it.
    public native void nativeSetResourceRoots(String[] roots);
    public native void nativeSurfaceCreated(int width, int height);
    public native void nativeSurfaceChanged(int width, int height);
    public native void nativeRunFrame(float seconds);
    public native void nativeTouchBegan(int id, float x, float y);
    public native void nativeTouchMoved(int id, float x, float y);
    public native void nativeTouchEnded(int id, float x, float y);
    public native void nativeTouchCancelled(int id, float x, float y);
    public native void nativePause();
    public native void nativeResume();

    // The entry points, as the host declares them.
    public native void goFreeKickGoal();
    public native void goFreeKickAssist();
    public native void goFreeKickNoGoal();
    public native void goFreeKickSnap();
    public native void goLooseBallGoal();
    public native void goLooseBallAssist();
    public native void goLooseBallNoGoal();
    public native void goLooseBallSnap();
    public native void goGoalDefense();
    public native void goArcadeMode();
    public native void goDefensiveSpoil();
    public native void goMarkForward();
    public native void goTackle();
    public native void goSelectFight();
    public native void goRouletteGame();
    public native void goHorseRacing();
    public native void goSkillTraining();
    public native void goPowerTraining();
    public native void goVisionTraining();
    public native void goFitnessTraining();
    public native void goPaceTraining();
    public native void goMarkForwardTraining();

    // Test probes, built into the test module only. Until a scene exists they
    // reach the host through the module's bridge.

    // Puts on screen a scene that notes every touch it receives.
    public native void showTouchWatcher();
    // "window=WxH frames=N animating=B touches=... path=P": the window size,
    // the frames run, whether frames animate, the touches the watcher noted
    // ("began 1 100,700;..." in world points) and where the resources give `name`.
    public native String engineState(String name);
    // "small=Z full=Z folders=... sounds=N loaded=N busy=B": the loading
    // scene's pictures on screen ("none" or their z-order), the search
    // folders, the sound list's size, the names the resource loader holds.
    public native String startUpState();

    // The phone's GL context: a new one of this size current on the calling
    // thread (false when none can be made), its destruction, and its pixels
    // (RGBA, rows from the top; null without one).
    public native boolean makeGlContext(int width, int height);
    public native void destroyGlContext();
    public native byte[] readFrame();

    // Every getter of the bridge, as "name=value" pairs separated by spaces.
    public native String queryHost();
    // The same from a thread the module starts and attaches itself.
    public native String queryHostFromNewThread();
    // Every report of the bridge with fixed arguments, and the two calls the phone host ignores.
    public native void reportToHost();
    // Reads the race field, sends it back in reverse finishing order, and gives
    // the UTF-8 bytes (hex) of the first horse's name as the module holds it.
    public native String exchangeHorses();
    // `times` rounds of host calls within this one native call (a getter, a
    // text getter, a text report, a missing and a throwing method); gives the
    // number of rounds whose answers were right.
    public native int callHostRepeatedly(int times);
    // From now on the module's log lines are kept (and no longer printed).
    public native void captureLog();
    // How many kept log lines hold `text`.
    public native int logLinesContaining(String text);
    // From now on the module's sound is mixed only when soundPeaks asks, not played.
    public native void renderSound();
    // Plays the sound list's `name` as a scene does.
    public native void playSound(String name);
    // Mixes the next `blocks` 10 ms of sound; gives the loudest sample of each.
    public native int[] soundPeaks(int blocks);
    // Makes `count` local references and keeps them, so that CheckJNI must warn.
    public native void leakLocalReferences(int count);

    // "x,y": where the running scene's first node of that name stands, in
    // view coordinates; "" when there is none.
    public native String viewPointOf(String name);
    // From now on the kernel notes every file opened under `folder` (false
    // when it cannot); opensSeen gives them, ";" after each, and ends the watch.
    public native boolean watchOpens(String folder);
    public native String opensSeen();
}
