import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

// Starts the JNI test driver the way a phone runs an application: the host's
// classes (the driver, DataWrapperJava, the activity) come from a class loader
// of their own, which the system class loader cannot see, so a thread the
// module attaches itself finds them only through the loader kept at load
// time. The folder of those classes is the system property footy.host.classes.
public final class JniBoot {
    private JniBoot() {}

    public static int run(String[] args) throws Exception {
        URL hostClasses = new File(System.getProperty("footy.host.classes")).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {hostClasses}, ClassLoader.getPlatformClassLoader())) {
            Method driver = Class.forName("JniDriver", true, loader).getMethod("run", String[].class);
            return (Integer) driver.invoke(null, (Object) args);
        }
    }

    public static void main(String[] args) throws Exception {
        System.exit(run(args));
    }
}
