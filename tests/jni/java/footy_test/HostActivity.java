package footy_test;

// The host activity of the tests. Its package holds "_" so that the module's
// exported names must escape it ("_1") to be found at all. The methods below
// are test probes, built into the test module only: until a scene exists they
// reach the host through the module's bridge.
public class HostActivity {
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
    // Makes `count` local references and keeps them, so that CheckJNI must warn.
    public native void leakLocalReferences(int count);
}
