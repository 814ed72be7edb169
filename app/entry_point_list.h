// The host's entry points, in the host's order: one line each,
//   FOOTY_ENTRY_POINT(goName, expression building the engine::Scene*)
// wrapping with wrapInFreshScene(...) where the entry shows a layer. Names
// are letters and digits: the JNI export uses them unescaped. The
// launch table and the JNI exports both expand this list (define
// FOOTY_ENTRY_POINT, include this file, undefine it); the scene headers the
// expressions need are included by app/launch_table.cpp. An entry point is
// listed once its scene exists.
FOOTY_ENTRY_POINT(goFreeKickGoal, wrapInFreshScene(FreeKickScene::createScene("goal")))
FOOTY_ENTRY_POINT(goFreeKickAssist, FreeKickScene::createScene("assists_scene"))
FOOTY_ENTRY_POINT(goFreeKickNoGoal, FreeKickScene::createScene("nogoal"))
FOOTY_ENTRY_POINT(goFreeKickSnap, FreeKickScene::createScene("snap"))
FOOTY_ENTRY_POINT(goLooseBallGoal, LooseBallScene::createScene("goal"))
FOOTY_ENTRY_POINT(goLooseBallAssist, LooseBallScene::createScene("assists_scene"))
FOOTY_ENTRY_POINT(goLooseBallNoGoal, LooseBallScene::createScene("nogoal"))
FOOTY_ENTRY_POINT(goLooseBallSnap, LooseBallScene::createScene("snap"))
FOOTY_ENTRY_POINT(goDefensiveSpoil, DefenseSpoilScene::createScene("defensespoil"))
FOOTY_ENTRY_POINT(goMarkForward, MarkingForwardScene::createScene("markingforward"))
FOOTY_ENTRY_POINT(goTackle, TackleScene::createScene("tackle"))
FOOTY_ENTRY_POINT(goSkillTraining, SkillTrainingGameScene::createScene("skilltraining"))
FOOTY_ENTRY_POINT(goPowerTraining, PowerTrainingGameScene::createScene("powertraining"))
FOOTY_ENTRY_POINT(goVisionTraining, VisionTrainingGameScene::createScene("visiontraining"))
FOOTY_ENTRY_POINT(goFitnessTraining, FitnessTrainingGameScene::createScene("fitnesstraining"))
FOOTY_ENTRY_POINT(goPaceTraining, PaceTrainingGameScene::createScene("pacetraining"))
FOOTY_ENTRY_POINT(goMarkForwardTraining, MarkForwardTrainingGameScene::createScene("pacetraining"))
FOOTY_ENTRY_POINT(goHorseRacing, wrapInFreshScene(HorseRacingGameScene::createSceneHorseRace()))
FOOTY_ENTRY_POINT(goGoalDefense, wrapInFreshScene(GoalDefenceScene::createScene("goal_defend")))
FOOTY_ENTRY_POINT(goArcadeMode, wrapInFreshScene(FreeKickScene::createScene("")))
FOOTY_ENTRY_POINT(goSelectFight, wrapInFreshScene(SelectFightScene::createLayer("select_fight_scene")))
FOOTY_ENTRY_POINT(goRouletteGame, wrapInFreshScene(RouletteGameScene::createScene()))
