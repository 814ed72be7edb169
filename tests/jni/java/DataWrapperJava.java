import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// The host class the module calls, as a test double: it records every call
// with its arguments, answers what the test set, and throws from the methods
// the test names. Some methods of the contract are missing on purpose:
// getUserPower, getIsTutorial, getOpponentColors and dismissPresentView, and
// getGameScene has another signature (J instead of I), which counts as missing.
public final class DataWrapperJava {
    static final List<String> calls = new ArrayList<>();
    static final Map<String, Object> answers = new HashMap<>();
    static final Set<String> throwing = new HashSet<>();
    // What a method does before it answers, for a test that acts while the module is inside a call.
    static final Map<String, Runnable> during = new HashMap<>();

    private DataWrapperJava() {}

    static void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
        during.clear();
    }

    private static Object enter(String method, String arguments) {
        calls.add(method + "(" + arguments + ")");
        Runnable action = during.get(method);
        if (action != null) {
            action.run();
        }
        if (throwing.contains(method)) {
            throw new IllegalStateException("host failure in " + method);
        }
        return answers.get(method);
    }

    private static int integer(String method) {
        Object answer = enter(method, "");
        return answer == null ? 0 : (Integer) answer;
    }

    private static String text(String method) {
        return (String) enter(method, "");
    }

    public static int getLevel() { return integer("getLevel"); }
    public static int getWeather() { return integer("getWeather"); }
    public static long getGameScene() { return integer("getGameScene"); }
    public static int getChosenKickType() { return integer("getChosenKickType"); }
    public static int getTeammateShirt() { return integer("getTeammateShirt"); }
    public static int getOpponentShirt() { return integer("getOpponentShirt"); }

    public static float getBallDropSpeed() {
        Object answer = enter("getBallDropSpeed", "");
        return answer == null ? 0.0f : (Float) answer;
    }

    public static boolean getIsArcade() {
        Object answer = enter("getIsArcade", "");
        return answer != null && (Boolean) answer;
    }

    public static String getTeammateColors() { return text("getTeammateColors"); }
    public static String getTeamSpeed() { return text("getTeamSpeed"); }
    public static String getHorses() { return text("getHorses"); }

    public static void finishGameSceneWithStatus(int status) { enter("finishGameSceneWithStatus", Integer.toString(status)); }
    public static void playResult(int result) { enter("playResult", Integer.toString(result)); }
    public static void calculateBallFly(float distance) { enter("calculateBallFly", Float.toString(distance)); }
    public static void levelUp() { enter("levelUp", ""); }
    public static void finishRaceHorses(String result) { enter("finishRaceHorses", result); }
    public static void finishHorseRacing(String text) { enter("finishHorseRacing", text); }
    public static void back() { enter("back", ""); }
    public static void hideLoadingScene() { enter("hideLoadingScene", ""); }
}
