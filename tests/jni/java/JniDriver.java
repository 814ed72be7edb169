import footy_test.HostActivity;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// Loads the test module (the path in the system property footy.module) and
// runs one case, named by the first argument; started by JniBoot. Prints what
// failed; run() gives the exit status (0 when every check held).
public final class JniDriver {
    private static final List<String> failures = new ArrayList<>();
    private static final HostActivity activity = new HostActivity();

    private JniDriver() {}

    private static void expectEqual(String what, Object expected, Object actual) {
        if (!expected.equals(actual)) {
            failures.add(what + ":\n  expected: " + expected + "\n  actual:   " + actual);
        }
    }

    private static void answerEverything() {
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 7);
        DataWrapperJava.answers.put("getWeather", 1);
        DataWrapperJava.answers.put("getGameScene", 5);
        DataWrapperJava.answers.put("getChosenKickType", 3);
        DataWrapperJava.answers.put("getTeammateShirt", 4);
        DataWrapperJava.answers.put("getOpponentShirt", 6);
        DataWrapperJava.answers.put("getBallDropSpeed", 1.5f);
        DataWrapperJava.answers.put("getIsArcade", true);
        DataWrapperJava.answers.put("getTeammateColors", "255,0,0;16,32,48");
        DataWrapperJava.answers.put("getTeamSpeed", "1.5;2");
    }

    // What queryHost gives with answerEverything's answers: the missing methods give their defaults.
    private static final String allAnswered = "level=7 weather=1 gameScene=0 kickType=3 teammateShirt=4 "
        + "opponentShirt=6 ballDropSpeed=1.5 userPower=0 arcade=true tutorial=false "
        + "teammateColors=255,0,0|16,32,48 opponentColors=0,0,0 teamSpeed=1.5|2";

    // The host methods queryHost reaches: the missing ones never arrive.
    private static final List<String> gettersCalled = Arrays.asList("getLevel()", "getWeather()",
        "getChosenKickType()", "getTeammateShirt()", "getOpponentShirt()", "getBallDropSpeed()", "getIsArcade()",
        "getTeammateColors()", "getTeamSpeed()");

    // The host methods reportToHost reaches: not the missing one, nor the two the phone host ignores.
    private static final List<String> reportsCalled = Arrays.asList("finishGameSceneWithStatus(10)",
        "playResult(-3)", "calculateBallFly(42.5)", "levelUp()", "finishHorseRacing(hello world)", "back()",
        "hideLoadingScene()");

    static void hostCallsArrive() {
        answerEverything();
        expectEqual("answers", allAnswered, activity.queryHost());
        expectEqual("getter calls", gettersCalled, DataWrapperJava.calls);

        DataWrapperJava.calls.clear();
        activity.reportToHost();
        expectEqual("report calls", reportsCalled, DataWrapperJava.calls);
    }

    static void missingMethodsGiveDefaults() {
        DataWrapperJava.reset();
        // Nothing answered: the present methods give Java's zero values, the
        // missing ones the module's defaults, and the calls after each missing one still arrive.
        expectEqual("answers", "level=0 weather=0 gameScene=0 kickType=0 teammateShirt=0 opponentShirt=0 "
            + "ballDropSpeed=0 userPower=0 arcade=false tutorial=false teammateColors=0,0,0 "
            + "opponentColors=0,0,0 teamSpeed=0", activity.queryHost());
        expectEqual("getter calls", gettersCalled, DataWrapperJava.calls);
    }

    static void throwingMethodsGiveDefaults() {
        answerEverything();
        DataWrapperJava.throwing.addAll(Arrays.asList("getLevel", "getTeamSpeed", "getBallDropSpeed"));
        expectEqual("answers while throwing", allAnswered.replace("level=7", "level=0")
            .replace("ballDropSpeed=1.5", "ballDropSpeed=0").replace("teamSpeed=1.5|2", "teamSpeed=0"),
            activity.queryHost());
        expectEqual("getter calls while throwing", gettersCalled, DataWrapperJava.calls);

        DataWrapperJava.throwing.add("calculateBallFly");
        DataWrapperJava.calls.clear();
        activity.reportToHost();
        expectEqual("report calls after a throwing one", reportsCalled, DataWrapperJava.calls);

        DataWrapperJava.throwing.clear();
        expectEqual("answers once the host recovers", allAnswered, activity.queryHost());
    }

    static void nullStringsGiveTheEmptyText() {
        answerEverything();
        DataWrapperJava.answers.put("getTeammateColors", null);
        DataWrapperJava.answers.put("getTeamSpeed", null);
        DataWrapperJava.answers.put("getHorses", null);
        expectEqual("answers", allAnswered.replace("teammateColors=255,0,0|16,32,48", "teammateColors=0,0,0")
            .replace("teamSpeed=1.5|2", "teamSpeed=0"), activity.queryHost());
        DataWrapperJava.calls.clear();
        activity.exchangeHorses();
        expectEqual("race result of the empty field", Arrays.asList("getHorses()", "finishRaceHorses(__0__0,0,0;)"),
            DataWrapperJava.calls);
    }

    static void textsCrossUnchanged() {
        DataWrapperJava.reset();
        String first = "Ünïcødé \uD83D\uDC0E";
        DataWrapperJava.answers.put("getHorses", first + "__3__1__1,2,3;100% Pure__2__0__4,5,6;%s%n__1__0__7,8,9");
        String firstInModule = activity.exchangeHorses();
        StringBuilder hex = new StringBuilder();
        for (byte b : first.getBytes(StandardCharsets.UTF_8)) {
            hex.append(String.format("%02x", b));
        }
        expectEqual("the first name in the module, as UTF-8", hex.toString(), firstInModule);
        expectEqual("race result", "finishRaceHorses(%s%n__1__7,8,9;100% Pure__2__4,5,6;" + first + "__3__1,2,3;)",
            DataWrapperJava.calls.get(1));
    }

    static void attachedThreadReachesTheHost() {
        answerEverything();
        expectEqual("answers on the module's own thread", allAnswered, activity.queryHostFromNewThread());
    }

    static void manyCallsLeaveNoLocalReference() {
        answerEverything();
        DataWrapperJava.throwing.add("getWeather");
        int rounds = 10000;
        expectEqual("rounds answered", rounds, activity.callHostRepeatedly(rounds));
        expectEqual("host calls", rounds * 4, DataWrapperJava.calls.size());
    }

    // A method the host lacks is looked up and logged once per process; one
    // that throws is logged at every call, and answers again once it recovers.
    static void missingMethodsAreLookedUpOnce() {
        answerEverything();
        DataWrapperJava.throwing.add("getWeather");
        activity.captureLog();
        int rounds = 1000;
        expectEqual("rounds answered", rounds, activity.callHostRepeatedly(rounds));
        expectEqual("log lines of the missing getUserPower", 1, activity.logLinesContaining("getUserPower"));
        expectEqual("log lines of the throwing getWeather", rounds, activity.logLinesContaining("getWeather"));
        DataWrapperJava.throwing.clear();
        DataWrapperJava.answers.put("getWeather", 1);
        expectEqual("answers once the host recovers", allAnswered, activity.queryHost());
    }

    static void engineGlueRunsTheEngine() throws java.io.IOException {
        java.nio.file.Path empty = java.nio.file.Files.createTempDirectory("footy-empty");
        java.nio.file.Path pack = java.nio.file.Files.createTempDirectory("footy-pack");
        java.nio.file.Path level = java.nio.file.Files.writeString(pack.resolve("goal.plist"), "<plist/>");
        // Deleted in the reverse order of these calls: the file before its folders.
        empty.toFile().deleteOnExit();
        pack.toFile().deleteOnExit();
        level.toFile().deleteOnExit();
        activity.nativeSetResourceRoots(new String[] {empty.toString(), pack.toString()});
        activity.nativeSurfaceCreated(480, 800);
        activity.showTouchWatcher();
        activity.nativeRunFrame(1.0f / 60);
        // View coordinates from the top left; the engine's from the bottom left.
        activity.nativeTouchBegan(1, 100, 700);
        activity.nativeTouchMoved(1, 120, 650);
        activity.nativeTouchEnded(1, 130, 600);
        activity.nativeTouchBegan(2, 10, 800);
        activity.nativeTouchCancelled(2, 10, 790);
        activity.nativeRunFrame(1.0f / 60);
        expectEqual("after two frames", "window=480x800 frames=2 animating=true "
            + "touches=began 1 100,100;moved 1 120,150;ended 1 130,200;began 2 10,0;cancelled 2 10,10; path=" + level,
            activity.engineState("goal.plist"));

        activity.nativePause();
        activity.nativeTouchBegan(3, 1, 1);
        activity.nativeRunFrame(1.0f / 60);
        expectEqual("paused", "animating=false", activity.engineState("").split(" ")[2]);
        expectEqual("frames while paused", "frames=2", activity.engineState("").split(" ")[1]);
        activity.nativeResume();
        activity.nativeRunFrame(1.0f / 60);
        expectEqual("resumed", "window=480x800 frames=3 animating=true", String.join(" ",
            Arrays.copyOfRange(activity.engineState("").split(" "), 0, 3)));
    }

    static void startUpShowsTheLoadingScene() throws java.io.IOException {
        java.nio.file.Path pack = java.nio.file.Files.createTempDirectory("footy-pack");
        java.nio.file.Path sounds = java.nio.file.Files.createDirectory(pack.resolve("Sounds"));
        java.nio.file.Path list = java.nio.file.Files.writeString(sounds.resolve("sound_list.plist"),
            "<plist><dict><key>Kick</key><array><string>kick_1.wav</string><string>kick_2.wav</string></array>"
            + "<key>Post</key><array><string>post.wav</string></array></dict></plist>");
        pack.toFile().deleteOnExit();
        sounds.toFile().deleteOnExit();
        list.toFile().deleteOnExit();
        activity.nativeSetResourceRoots(new String[] {pack.toString()});
        activity.nativeSurfaceCreated(720, 1280);
        String started = "folders=GameScenes,fonts,Icons,Sounds sounds=2";
        activity.nativeRunFrame(0.25f);
        expectEqual("after the first frame", "small=0 full=none " + started + " loaded=0 busy=false",
            activity.startUpState());
        for (int i = 0; i < 6; ++i) {
            activity.nativeRunFrame(0.25f);
        }
        expectEqual("after a second and more", "small=0 full=1 " + started + " loaded=3 busy=false",
            activity.startUpState());
        // A new surface after a return to the foreground starts nothing again.
        activity.nativePause();
        activity.nativeResume();
        activity.nativeSurfaceCreated(720, 1280);
        activity.nativeRunFrame(0.25f);
        expectEqual("after a second surface", "small=0 full=1 " + started + " loaded=3 busy=false",
            activity.startUpState());
    }

    // The host's call of an entry point builds the scene inside the call:
    // the level file read for the host's level, the host asked for the
    // scene's parameters (the methods this host lacks never arrive), and the
    // loading screen hidden.
    static void freeKickGoalAsksTheHost() throws java.io.IOException {
        java.nio.file.Path pack = java.nio.file.Files.createTempDirectory("footy-pack");
        java.nio.file.Path scenes = java.nio.file.Files.createDirectory(pack.resolve("GameScenes"));
        java.nio.file.Path level = java.nio.file.Files.writeString(scenes.resolve("goal.plist"),
            "<plist><dict><key>haveGoal</key><dict><key>haveGoal 2</key><true/></dict>"
            + "<key>groundImage</key><dict><key>ground 2</key><string>ground_3.png</string></dict>"
            + "<key>teammates</key><dict><key>positions 2</key><array><string>{100,300}</string></array></dict>"
            + "<key>opponents</key><dict><key>positions 2</key><array><string>{200,350}</string></array></dict>"
            + "</dict></plist>");
        java.nio.file.Path ground = java.nio.file.Files.writeString(scenes.resolve("ground.plist"),
            "<plist><dict><key>ground_3.png</key><integer>80</integer></dict></plist>");
        pack.toFile().deleteOnExit();
        scenes.toFile().deleteOnExit();
        level.toFile().deleteOnExit();
        ground.toFile().deleteOnExit();
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 2);
        activity.nativeSetResourceRoots(new String[] {pack.toString()});
        activity.nativeSurfaceCreated(640, 960);
        activity.goFreeKickGoal();
        expectEqual("host calls", Arrays.asList("getIsArcade()", "getLevel()", "getWeather()", "getTeammateColors()",
            "getTeamSpeed()", "getTeammateShirt()", "getOpponentShirt()", "getChosenKickType()", "getBallDropSpeed()",
            "hideLoadingScene()"), DataWrapperJava.calls);
        activity.nativeRunFrame(1.0f / 60);
    }

    // 10 ms blocks louder than the mixer's dither.
    static int soundingBlocks(int[] peaks) {
        int sounding = 0;
        for (int peak : peaks) {
            if (peak > 1) ++sounding;
        }
        return sounding;
    }

    // The last 10 ms block of `peaks` that sounds loud, from 1.
    static int lastLoudBlock(int[] peaks) {
        int last = 0;
        for (int block = 0; block < peaks.length; ++block) {
            if (peaks[block] > 1000) last = block + 1;
        }
        return last;
    }

    // The goal's crowd heard for half a second; the host pauses the module
    // for a second while frames still come; after the resume the crowd plays
    // on, as long as it sounds when nothing pauses it.
    static void pausedModuleIsSilentAndPlaysOn() {
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(640, 960);
        activity.renderSound();
        activity.goFreeKickGoal();
        activity.nativeRunFrame(1.0f / 60);
        activity.playSound("Crowd-Goal");
        int whole = lastLoudBlock(activity.soundPeaks(400));

        activity.playSound("Crowd-Goal");
        int before = soundingBlocks(activity.soundPeaks(50));
        activity.nativePause();
        activity.soundPeaks(1);  // the held sound fades out over a few milliseconds
        int paused = 0;
        for (int frame = 0; frame < 60; ++frame) {
            activity.nativeRunFrame(1.0f / 60);
            paused += soundingBlocks(activity.soundPeaks(2));
        }
        activity.nativeResume();
        int[] after = activity.soundPeaks(400);
        expectEqual("10 ms blocks heard before the pause", 50, before);
        expectEqual("10 ms blocks heard while paused", 0, paused);
        int resumed = 50 + lastLoudBlock(after);
        if (whole < 250 || after[0] <= 1000 || Math.abs(resumed - whole) > 5) {
            failures.add("the crowd sounds to " + whole * 10 + " ms played through, to " + resumed * 10
                + " ms paused and resumed (loudest sample after the resume: " + after[0] + ")");
        }
    }

    // Each drill's entry point: what a loose ball asks (no players in the
    // skill drill); then the lives display asks for arcade mode.
    static void drillsAskTheHost() {
        Map<String, Runnable> entries = new LinkedHashMap<>();
        entries.put("goSkillTraining", activity::goSkillTraining);
        entries.put("goPowerTraining", activity::goPowerTraining);
        entries.put("goVisionTraining", activity::goVisionTraining);
        entries.put("goFitnessTraining", activity::goFitnessTraining);
        entries.put("goPaceTraining", activity::goPaceTraining);
        entries.put("goMarkForwardTraining", activity::goMarkForwardTraining);
        Map<String, List<String>> expected = new LinkedHashMap<>();
        expected.put("goSkillTraining", momentCalls(0, 0));
        expected.put("goPowerTraining", momentCalls(2, 3));
        expected.put("goVisionTraining", momentCalls(2, 3));
        expected.put("goFitnessTraining", momentCalls(0, 0));
        expected.put("goPaceTraining", momentCalls(0, 2));
        expected.put("goMarkForwardTraining", momentCalls(0, 2));
        for (List<String> calls : expected.values()) {
            calls.add("getIsArcade()");
        }
        // No kick to choose; then the runner, dressed as a teammate.
        for (String runnerDrill : Arrays.asList("goFitnessTraining", "goPaceTraining", "goMarkForwardTraining")) {
            expected.get(runnerDrill).remove("getChosenKickType()");
            expected.get(runnerDrill).addAll(Arrays.asList("getTeammateColors()", "getTeamSpeed()", "getTeammateShirt()"));
        }
        launchEachOnLevel1(entries, expected);
    }

    // The demo pack beside the build's test module: the first folder up from it with a pack/GameScenes.
    private static java.nio.file.Path demoPack() {
        java.nio.file.Path folder = java.nio.file.Paths.get(System.getProperty("footy.module")).toAbsolutePath().getParent();
        for (; folder != null; folder = folder.getParent()) {
            if (java.nio.file.Files.isDirectory(folder.resolve("pack").resolve("GameScenes"))) {
                return folder.resolve("pack");
            }
        }
        throw new IllegalStateException("no demo pack above " + System.getProperty("footy.module"));
    }

    // The demo pack as an app package: the build writes it beside the folder.
    private static java.nio.file.Path demoPackage() {
        return demoPack().resolveSibling("demo.apk");
    }

    // Where the running scene's node of that name stands in view coordinates,
    // once it is there (frames run while waiting); null when it never comes.
    private static float[] waitForNode(String name, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            String point = activity.viewPointOf(name);
            if (!point.isEmpty()) {
                String[] xy = point.split(",");
                return new float[] {Float.parseFloat(xy[0]), Float.parseFloat(xy[1])};
            }
            activity.nativeRunFrame(1.0f / 60);
        }
        failures.add("no " + name + " on screen in " + limit + " frames");
        return null;
    }

    // Runs frames until a host call starts with `call` (or `limit` frames ran).
    private static void runUntilCall(String call, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (DataWrapperJava.calls.stream().anyMatch(made -> made.startsWith(call))) {
                return;
            }
            activity.nativeRunFrame(1.0f / 60);
        }
        failures.add("no " + call + " in " + limit + " frames: " + DataWrapperJava.calls);
    }

    // A host whose only resource root is the app package plays a free kick
    // (as its demo script does: draw back from the ball, let go, tap the ball
    // in the close-up), the roulette and a horse race to their ends, while
    // the kernel notes every file opened under the unpacked pack: none is.
    static void appPackageAlonePlaysToTheEnds() {
        if (!activity.watchOpens(demoPack().toString())) {
            failures.add("the unpacked pack cannot be watched");
            return;
        }
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        DataWrapperJava.answers.put("getHorses", "Lightning__3__1__200,40,40;Thunder__4__0__40,90,200");
        activity.nativeSetResourceRoots(new String[] {demoPackage().toString()});
        activity.nativeSurfaceCreated(640, 960);

        activity.goFreeKickGoal();
        String levelFile = activity.engineState("goal.plist").replaceFirst(".* path=", "");
        expectEqual("the level file's full path", demoPackage().resolve("assets/GameScenes/goal.plist").toString(),
            levelFile);
        float[] ball = waitForNode("ballTouchArea", 300);
        if (ball == null) {
            return;
        }
        activity.nativeTouchBegan(1, ball[0], ball[1]);
        for (int step = 1; step <= 30; ++step) {
            activity.nativeRunFrame(1.0f / 60);
            activity.nativeTouchMoved(1, ball[0], ball[1] + 150.0f * step / 30);
        }
        activity.nativeTouchEnded(1, ball[0], ball[1] + 150.0f);
        float[] closeup = waitForNode("closeupBall", 600);
        if (closeup == null) {
            return;
        }
        activity.nativeTouchBegan(2, closeup[0], closeup[1]);
        activity.nativeRunFrame(1.0f / 60);
        activity.nativeTouchEnded(2, closeup[0], closeup[1]);
        runUntilCall("finishGameSceneWithStatus(", 60 * 30);

        DataWrapperJava.calls.clear();
        activity.goRouletteGame();
        runUntilCall("playResult(", 60 * 10);
        for (int i = 0; i < 180; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }

        DataWrapperJava.calls.clear();
        activity.goHorseRacing();
        runUntilCall("finishRaceHorses(", 60 * 60);

        expectEqual("files of the unpacked pack opened", "", activity.opensSeen());
    }

    private static int framesRun() {
        return Integer.parseInt(activity.engineState("").split(" ")[1].substring("frames=".length()));
    }

    static void rouletteRunsToItsEnd() {
        DataWrapperJava.reset();
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(320, 480);
        activity.goRouletteGame();
        // The spin lands within ten seconds; the host's dismissPresentView is missing, the engine's end is not.
        for (int i = 0; i < 600 && DataWrapperJava.calls.size() < 2; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        for (int i = 0; i < 180; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        int framesAtTheEnd = framesRun();
        activity.nativeRunFrame(1.0f / 60);
        expectEqual("frames after the end", framesAtTheEnd, framesRun());
        expectEqual("host calls", 2, DataWrapperJava.calls.size());
        if (DataWrapperJava.calls.size() == 2) {
            expectEqual("first call", "hideLoadingScene()", DataWrapperJava.calls.get(0));
            String result = DataWrapperJava.calls.get(1);
            if (!Arrays.asList("playResult(0)", "playResult(1)", "playResult(2)").contains(result)) {
                failures.add("the spin's result: " + result);
            }
        }
    }

    // Runs frames until the host has received `calls` calls (or `limit` frames ran); gives the frames run.
    private static int runUntilCalls(int calls, int limit) {
        int frames = 0;
        for (; frames < limit && DataWrapperJava.calls.size() < calls; ++frames) {
            activity.nativeRunFrame(1.0f / 60);
        }
        return frames;
    }

    // The side games end the engine's run; the host's next entry point, of
    // whatever kind, still plays and reports as the first one did.
    static void sideGamesHandBackAndTheModulePlaysOn() {
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        DataWrapperJava.answers.put("getHorses", "Lightning__3__1__200,40,40;Thunder__4__0__40,90,200");
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(320, 480);
        List<String> spinResults = Arrays.asList("playResult(0)", "playResult(1)", "playResult(2)");

        for (String round : new String[] {"first roulette", "race", "free kick", "second roulette"}) {
            DataWrapperJava.calls.clear();
            int framesBefore = framesRun();
            switch (round) {
                case "race":
                    activity.goHorseRacing();
                    runUntilCalls(4, 60 * 60);
                    expectEqual(round + ": host calls", Arrays.asList("getHorses()", "hideLoadingScene()",
                        "finishHorseRacing(hello world)"), DataWrapperJava.calls.subList(0, Math.min(3,
                        DataWrapperJava.calls.size())));
                    if (DataWrapperJava.calls.size() < 4 || !DataWrapperJava.calls.get(3).startsWith("finishRaceHorses(")) {
                        failures.add(round + ": no race result in " + DataWrapperJava.calls);
                    }
                    break;
                case "free kick":
                    activity.goFreeKickGoal();
                    expectEqual(round + ": loading screen hidden", "hideLoadingScene()",
                        DataWrapperJava.calls.get(DataWrapperJava.calls.size() - 1));
                    for (int i = 0; i < 30; ++i) {
                        activity.nativeRunFrame(1.0f / 60);
                    }
                    expectEqual(round + ": frames run", framesBefore + 30, framesRun());
                    break;
                default:
                    activity.goRouletteGame();
                    runUntilCalls(2, 600);
                    expectEqual(round + ": loading screen hidden", "hideLoadingScene()",
                        DataWrapperJava.calls.isEmpty() ? "" : DataWrapperJava.calls.get(0));
                    if (DataWrapperJava.calls.size() != 2 || !spinResults.contains(DataWrapperJava.calls.get(1))) {
                        failures.add(round + ": the spin's result in " + DataWrapperJava.calls);
                    }
                    break;
            }
            if (framesRun() <= framesBefore) {
                failures.add(round + ": no frame ran");
            }
            // Let the side game's own end come before the next entry point.
            for (int i = 0; i < 180; ++i) {
                activity.nativeRunFrame(1.0f / 60);
            }
        }
    }

    // The calls a match moment makes while it is built on level 1 of the demo
    // pack: the level (once for the whole level file), the weather, the
    // team colours and speeds, one shirt per player, the kick type and drop
    // speed, then the loading screen hidden. This host lacks getOpponentColors
    // and getIsTutorial, so neither arrives.
    private static List<String> momentCalls(int teammates, int opponents) {
        List<String> calls = new ArrayList<>(Arrays.asList("getLevel()", "getWeather()",
            "getTeammateColors()", "getTeamSpeed()"));
        calls.addAll(Collections.nCopies(teammates, "getTeammateShirt()"));
        calls.addAll(Collections.nCopies(opponents, "getOpponentShirt()"));
        calls.addAll(Arrays.asList("getChosenKickType()", "getBallDropSpeed()", "hideLoadingScene()"));
        return calls;
    }

    // A moment where the user steers a player of his own and kicks nothing:
    // the level once, no kick type, and after the loading screen the user's
    // player in the teammates' colours, speed and shirt.
    private static List<String> steeredMomentCalls(int teammates, int opponents) {
        List<String> calls = new ArrayList<>(Arrays.asList("getLevel()", "getWeather()", "getTeammateColors()",
            "getTeamSpeed()"));
        calls.addAll(Collections.nCopies(teammates, "getTeammateShirt()"));
        calls.addAll(Collections.nCopies(opponents, "getOpponentShirt()"));
        calls.addAll(Arrays.asList("getBallDropSpeed()", "hideLoadingScene()", "getTeammateColors()",
            "getTeamSpeed()", "getTeammateShirt()"));
        return calls;
    }

    static void matchMomentsAskTheHost() {
        Map<String, Runnable> entries = new LinkedHashMap<>();
        entries.put("goLooseBallGoal", activity::goLooseBallGoal);
        entries.put("goLooseBallAssist", activity::goLooseBallAssist);
        entries.put("goLooseBallNoGoal", activity::goLooseBallNoGoal);
        entries.put("goLooseBallSnap", activity::goLooseBallSnap);
        entries.put("goGoalDefense", activity::goGoalDefense);
        entries.put("goDefensiveSpoil", activity::goDefensiveSpoil);
        entries.put("goMarkForward", activity::goMarkForward);
        entries.put("goTackle", activity::goTackle);
        entries.put("goSelectFight", activity::goSelectFight);
        Map<String, List<String>> expected = new LinkedHashMap<>();
        expected.put("goLooseBallGoal", momentCalls(2, 3));
        expected.put("goLooseBallAssist", momentCalls(1, 2));
        expected.put("goLooseBallNoGoal", momentCalls(2, 3));
        expected.put("goLooseBallSnap", momentCalls(1, 2));
        expected.put("goGoalDefense", momentCalls(2, 3));
        expected.put("goDefensiveSpoil", steeredMomentCalls(0, 2));
        expected.put("goMarkForward", steeredMomentCalls(1, 2));
        expected.put("goTackle", steeredMomentCalls(0, 2));
        // No level file, no kick: the weather, both sides dressed and paced, two players each.
        expected.put("goSelectFight", Arrays.asList("getWeather()", "getTeammateColors()", "getTeamSpeed()",
            "getTeammateShirt()", "getTeammateShirt()", "getOpponentShirt()", "getOpponentShirt()",
            "getBallDropSpeed()", "hideLoadingScene()"));
        launchEachOnLevel1(entries, expected);
    }

    // Each entry point over the demo pack's level 1 at 640 x 960, the host
    // calls of its entry call against `expected`, then half a second of frames.
    private static void launchEachOnLevel1(Map<String, Runnable> entries, Map<String, List<String>> expected) {
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(640, 960);
        for (Map.Entry<String, Runnable> entry : entries.entrySet()) {
            DataWrapperJava.reset();
            DataWrapperJava.answers.put("getLevel", 1);
            entry.getValue().run();
            expectEqual(entry.getKey() + " host calls", expected.get(entry.getKey()), new ArrayList<>(DataWrapperJava.calls));
            for (int i = 0; i < 30; ++i) {
                activity.nativeRunFrame(1.0f / 60);
            }
        }
    }

    // Frame times of a host passing nanoseconds or a clock that jumped after
    // a long sleep: each frame returns (counted as a quarter of a second, the
    // first logged), the free kick plays on, and so does the next entry point.
    static void hugeFrameTimesReturnAtOnce() {
        answerAsThePlayer();
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(640, 960);
        activity.captureLog();
        activity.goFreeKickGoal();
        for (int i = 0; i < 30; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        int framesBefore = framesRun();
        for (float huge : new float[] {1e7f, 1e8f, 3e38f, Float.MAX_VALUE}) {
            activity.nativeRunFrame(huge);
        }
        expectEqual("frames run", framesBefore + 4, framesRun());
        expectEqual("long frames logged", 1, activity.logLinesContaining("counted as 0.25"));
        for (int i = 0; i < 60; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        expectEqual("frames after them", framesBefore + 64, framesRun());

        DataWrapperJava.calls.clear();
        activity.goRouletteGame();
        runUntilCalls(2, 600);
        if (DataWrapperJava.calls.size() != 2 || !DataWrapperJava.calls.get(1).startsWith("playResult(")) {
            failures.add("the roulette after the huge frames: " + DataWrapperJava.calls);
        }
    }

    private static void onAnotherThread(Runnable call) {
        Thread thread = new Thread(call);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    // A host call from a second thread while another is inside the module:
    // refused with one error line naming both, it does nothing, and the call
    // inside goes on. Calls one after the other from different threads play.
    static void aCallFromAnotherThreadWhileOneRunsIsRefused() {
        answerAsThePlayer();
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(640, 960);
        activity.captureLog();
        int framesBefore = framesRun();
        DataWrapperJava.during.put("getLevel", () -> {
            DataWrapperJava.during.clear();
            onAnotherThread(() -> activity.nativeRunFrame(1.0f / 60));
        });
        activity.goFreeKickGoal();
        expectEqual("frames the refused call ran", framesBefore, framesRun());
        expectEqual("the frame's refusal", 1, activity.logLinesContaining(
            "nativeRunFrame refused: called from another thread while goFreeKickGoal runs in the module"));
        expectEqual("the free kick built", true, DataWrapperJava.calls.contains("hideLoadingScene()"));

        answerAsThePlayer();
        DataWrapperJava.during.put("playResult", () -> {
            DataWrapperJava.during.clear();
            onAnotherThread(activity::goFreeKickGoal);
        });
        activity.goRouletteGame();
        runUntilCalls(2, 600);
        expectEqual("the entry point's refusal", 1, activity.logLinesContaining(
            "goFreeKickGoal refused: called from another thread while nativeRunFrame runs in the module"));
        expectEqual("host calls of the roulette, none of the refused free kick", 2, DataWrapperJava.calls.size());
        expectEqual("refusals in all", 2, activity.logLinesContaining("refused: called from another thread"));

        answerAsThePlayer();
        onAnotherThread(activity::goRouletteGame);
        runUntilCalls(2, 600);
        if (DataWrapperJava.calls.size() != 2 || !DataWrapperJava.calls.get(1).startsWith("playResult(")) {
            failures.add("the roulette entered from another thread: " + DataWrapperJava.calls);
        }
        expectEqual("refusals after the calls one after the other", 2,
            activity.logLinesContaining("refused: called from another thread"));
    }

    // A race with no horses hands the screen back inside the entry call; its
    // scene never comes on screen, and the next entry point plays.
    static void anEmptyRaceEndsAtOnceAndTheModulePlaysOn() {
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getHorses", "");
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(320, 480);
        activity.goHorseRacing();
        expectEqual("host calls of the empty race", Arrays.asList("getHorses()", "hideLoadingScene()",
            "finishHorseRacing(hello world)", "finishRaceHorses()"), DataWrapperJava.calls);
        int framesBefore = framesRun();
        activity.nativeRunFrame(1.0f / 60);
        expectEqual("frames once the race has ended", framesBefore, framesRun());

        DataWrapperJava.calls.clear();
        activity.goRouletteGame();
        runUntilCalls(2, 600);
        if (DataWrapperJava.calls.size() != 2 || !DataWrapperJava.calls.get(1).startsWith("playResult(")) {
            failures.add("the roulette after the empty race: " + DataWrapperJava.calls);
        }
    }

    // A PNG of one colour (the loader reads pictures by their bytes, whatever the name says).
    private static void writePicture(java.nio.file.Path path, int rgb) throws java.io.IOException {
        java.awt.image.BufferedImage picture = new java.awt.image.BufferedImage(8, 8,
            java.awt.image.BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                picture.setRGB(x, y, rgb);
            }
        }
        javax.imageio.ImageIO.write(picture, "png", path.toFile());
        path.toFile().deleteOnExit();
    }

    // The share of the frame's pixels for which `test` holds, given r, g, b.
    interface PixelTest {
        boolean holds(int r, int g, int b);
    }

    private static double share(byte[] frame, PixelTest test) {
        int count = 0;
        for (int at = 0; at + 3 < frame.length; at += 4) {
            if (test.holds(frame[at] & 0xff, frame[at + 1] & 0xff, frame[at + 2] & 0xff)) {
                ++count;
            }
        }
        return frame.length == 0 ? 0 : count / (frame.length / 4.0);
    }

    private static double sameShare(byte[] a, byte[] b) {
        if (a == null || b == null || a.length != b.length) {
            return 0;
        }
        int same = 0;
        for (int at = 0; at + 3 < a.length; at += 4) {
            boolean near = true;
            for (int c = 0; c < 3; ++c) {
                near &= Math.abs((a[at + c] & 0xff) - (b[at + c] & 0xff)) <= 8;
            }
            same += near ? 1 : 0;
        }
        return same / (a.length / 4.0);
    }

    private static void expectShare(String what, double atLeast, double share) {
        if (!(share >= atLeast)) {
            failures.add(what + ": " + share + " of the frame, expected at least " + atLeast);
        }
    }

    // The phone's drawing: the host's GL context current on this thread, the
    // module draws the loading pictures and then the free kick's field on it,
    // and after the context is destroyed and made anew, the same field.
    static void glueDrawsOnTheHostsContext() throws java.io.IOException {
        System.setProperty("java.awt.headless", "true");
        java.nio.file.Path mine = java.nio.file.Files.createTempDirectory("footy-pictures");
        java.nio.file.Path icons = java.nio.file.Files.createDirectory(mine.resolve("Icons"));
        mine.toFile().deleteOnExit();
        icons.toFile().deleteOnExit();
        writePicture(icons.resolve("background_1_5_small.jpg"), 0xff0000);
        writePicture(icons.resolve("background_1_5.jpg"), 0x0000ff);
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        activity.nativeSetResourceRoots(new String[] {mine.toString(), demoPack().toString()});
        if (!activity.makeGlContext(640, 960)) {
            failures.add("no headless GL context");
            return;
        }
        activity.nativeSurfaceCreated(640, 960);
        activity.nativeSurfaceChanged(640, 960);
        activity.nativeRunFrame(1.0f / 60);
        expectShare("the small loading picture, red", 0.99,
            share(activity.readFrame(), (r, g, b) -> r > 200 && g < 50 && b < 50));
        for (int i = 0; i < 40; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        expectShare("the full loading picture, blue", 0.99,
            share(activity.readFrame(), (r, g, b) -> b > 200 && r < 50 && g < 50));

        activity.goFreeKickGoal();
        for (int i = 0; i < 30; ++i) {
            activity.nativeRunFrame(1.0f / 60);
        }
        byte[] field = activity.readFrame();
        PixelTest grass = (r, g, b) -> g > r + 20 && g > b + 20;
        expectShare("the free kick's grass", 0.5, share(field, grass));

        // The phone paused: its surface view destroyed the context; on the
        // return it makes a new one and tells the module.
        activity.nativePause();
        activity.destroyGlContext();
        activity.nativeRunFrame(1.0f / 60);
        activity.nativeResume();
        if (!activity.makeGlContext(640, 960)) {
            failures.add("no second headless GL context");
            return;
        }
        activity.nativeSurfaceCreated(640, 960);
        activity.nativeSurfaceChanged(640, 960);
        activity.nativeRunFrame(1.0f / 60);
        byte[] again = activity.readFrame();
        expectShare("the grass on the new context", 0.5, share(again, grass));
        expectShare("the same field one frame on", 0.95, sameShare(field, again));
        activity.destroyGlContext();
    }

    // The module as shipped (the phone build's, in that build) loads, starts
    // and plays a scene for its default host class. No GL context is current
    // here, so its frames run without drawing.
    static void shippedModulePlays() {
        com.footyplay.host.FootyActivity shipped = new com.footyplay.host.FootyActivity();
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        shipped.nativeSetResourceRoots(new String[] {demoPack().toString()});
        shipped.nativeSurfaceCreated(640, 960);
        shipped.nativeSurfaceChanged(640, 960);
        shipped.goFreeKickGoal();
        for (int i = 0; i < 60; ++i) {
            shipped.nativeRunFrame(1.0f / 60);
        }
        if (!DataWrapperJava.calls.contains("getLevel()") || !DataWrapperJava.calls.contains("hideLoadingScene()")) {
            failures.add("the shipped module's free kick asked the host: " + DataWrapperJava.calls);
        }
    }

    // The answers with which every scene plays (the player's defaults, for
    // the methods this host has); nothing throws.
    private static void answerAsThePlayer() {
        DataWrapperJava.reset();
        DataWrapperJava.answers.put("getLevel", 1);
        DataWrapperJava.answers.put("getTeammateShirt", 1);
        DataWrapperJava.answers.put("getOpponentShirt", 2);
        DataWrapperJava.answers.put("getBallDropSpeed", 10.0f);
        DataWrapperJava.answers.put("getTeammateColors", "20,60,160;255,255,255;15,25,70");
        DataWrapperJava.answers.put("getTeamSpeed", "1.6;1.4");
        DataWrapperJava.answers.put("getHorses", "Lightning__3__1__200,40,40;Thunder__4__0__40,90,200;"
            + "Comet__2__0__230,180,30");
    }

    // What one entry call and the frames after it gave the host.
    private static final class Played {
        List<String> entryCalls = new ArrayList<>();
        List<String> calls = new ArrayList<>();
        boolean handedBack;
        int frames;
    }

    private static boolean handsBack(String call) {
        return call.startsWith("back(") || call.startsWith("finishHorseRacing(");
    }

    // The entry call, then frames until a second after the scene hands the
    // screen back, or half a minute (the race ends within it).
    private static Played play(Runnable entry) {
        DataWrapperJava.calls.clear();
        int framesBefore = framesRun();
        entry.run();
        Played played = new Played();
        played.entryCalls.addAll(DataWrapperJava.calls);
        for (int frame = 0, end = 30 * 60; frame < end; ++frame) {
            activity.nativeRunFrame(1.0f / 60);
            if (!played.handedBack && DataWrapperJava.calls.stream().anyMatch(JniDriver::handsBack)) {
                played.handedBack = true;
                end = frame + 61;
            }
        }
        played.calls.addAll(DataWrapperJava.calls);
        played.frames = framesRun() - framesBefore;
        return played;
    }

    private static String methodOf(String call) {
        return call.substring(0, call.indexOf('('));
    }

    // The host activity's entry point of that name; null (and a failure) when it declares none.
    private static Runnable entryPoint(String name) {
        try {
            java.lang.reflect.Method go = HostActivity.class.getMethod(name);
            return () -> {
                try {
                    go.invoke(activity);
                } catch (ReflectiveOperationException e) {
                    throw new IllegalStateException(e);
                }
            };
        } catch (NoSuchMethodException e) {
            failures.add("the host activity declares no entry point " + name);
            return null;
        }
    }

    // Each host method the entry point calls made to throw, one at a time, in
    // one process: each throw is logged and the module goes on with the
    // default; the scene plays (the loading screen hidden) or refuses (the
    // host gets back); and once the host recovers, the entry point plays as
    // it did before, and so does the entry point after it. A method asked
    // once a process (the race's field) throws only where the process asks it.
    // The case is named "ENTRY.NEXT".
    static void hostMethodsThrowing(String entries) {
        String entryName = entries.substring(0, entries.indexOf('.'));
        Runnable entry = entryPoint(entryName);
        Runnable next = entryPoint(entries.substring(entries.indexOf('.') + 1));
        if (entry == null || next == null) {
            return;
        }
        activity.nativeSetResourceRoots(new String[] {demoPack().toString()});
        activity.nativeSurfaceCreated(640, 960);
        activity.captureLog();
        answerAsThePlayer();
        Played first = play(entry);
        // A second run shows what every later run of the process gives.
        answerAsThePlayer();
        Played usual = play(entry);
        if (first.frames == 0 || first.calls.isEmpty()) {
            failures.add(entryName + " did not play: " + first.calls);
        }
        java.util.Set<String> methods = new java.util.TreeSet<>();
        for (String call : first.calls) {
            methods.add(methodOf(call));
        }
        for (String method : methods) {
            String what = entryName + " with " + method + " throwing";
            answerAsThePlayer();
            DataWrapperJava.throwing.add(method);
            int loggedBefore = activity.logLinesContaining("host failure in " + method);
            Played throwing = play(entry);
            long thrown = throwing.calls.stream().filter(call -> methodOf(call).equals(method)).count();
            expectEqual(what + ": throws logged", (int) thrown,
                activity.logLinesContaining("host failure in " + method) - loggedBefore);
            boolean plays = throwing.entryCalls.contains("hideLoadingScene()") && throwing.frames > 0;
            boolean refuses = throwing.calls.contains("back()");
            if (!plays && !refuses) {
                failures.add(what + ": neither played nor refused: " + throwing.calls);
            }

            answerAsThePlayer();
            Played recovered = play(entry);
            expectEqual(what + ", then recovered: entry calls", usual.entryCalls, recovered.entryCalls);
            expectEqual(what + ", then recovered: handed back", usual.handedBack, recovered.handedBack);
            expectEqual(what + ", then recovered: frames ran", usual.frames > 0, recovered.frames > 0);
        }

        answerAsThePlayer();
        Played after = play(next);
        if (!after.entryCalls.contains("hideLoadingScene()") || after.frames == 0) {
            failures.add("the entry point after " + entries + " did not play: " + after.calls);
        }
    }

    static void leakLocalReferences() {
        activity.leakLocalReferences(100);
    }

    public static int run(String[] args) throws java.io.IOException {
        System.load(System.getProperty("footy.module"));
        String name = args.length > 0 ? args[0] : "";
        switch (name) {
            case "host_calls_arrive": hostCallsArrive(); break;
            case "missing_methods_give_defaults": missingMethodsGiveDefaults(); break;
            case "throwing_methods_give_defaults": throwingMethodsGiveDefaults(); break;
            case "null_strings_give_the_empty_text": nullStringsGiveTheEmptyText(); break;
            case "texts_cross_unchanged": textsCrossUnchanged(); break;
            case "attached_thread_reaches_the_host": attachedThreadReachesTheHost(); break;
            case "many_calls_leave_no_local_reference": manyCallsLeaveNoLocalReference(); break;
            case "missing_methods_are_looked_up_once": missingMethodsAreLookedUpOnce(); break;
            case "engine_glue_runs_the_engine": engineGlueRunsTheEngine(); break;
            case "start_up_shows_the_loading_scene": startUpShowsTheLoadingScene(); break;
            case "free_kick_goal_asks_the_host": freeKickGoalAsksTheHost(); break;
            case "paused_module_is_silent_and_plays_on": pausedModuleIsSilentAndPlaysOn(); break;
            case "roulette_runs_to_its_end": rouletteRunsToItsEnd(); break;
            case "side_games_hand_back_and_the_module_plays_on": sideGamesHandBackAndTheModulePlaysOn(); break;
            case "an_empty_race_ends_at_once_and_the_module_plays_on": anEmptyRaceEndsAtOnceAndTheModulePlaysOn(); break;
            case "glue_draws_on_the_hosts_context": glueDrawsOnTheHostsContext(); break;
            case "match_moments_ask_the_host": matchMomentsAskTheHost(); break;
            case "shipped_module_plays": shippedModulePlays(); break;
            case "drills_ask_the_host": drillsAskTheHost(); break;
            case "huge_frame_times_return_at_once": hugeFrameTimesReturnAtOnce(); break;
            case "a_call_from_another_thread_while_one_runs_is_refused": aCallFromAnotherThreadWhileOneRunsIsRefused(); break;
            case "app_package_alone_plays_to_the_ends": appPackageAlonePlaysToTheEnds(); break;
            case "leak_local_references": leakLocalReferences(); break;
            default:
                if (name.startsWith("host_methods_throwing.")) {
                    hostMethodsThrowing(name.substring("host_methods_throwing.".length()));
                } else {
                    failures.add("no case named \"" + name + "\"");
                }
        }
        for (String failure : failures) {
            System.out.println("FAILED " + failure);
        }
        return failures.isEmpty() ? 0 : 1;
    }
}
