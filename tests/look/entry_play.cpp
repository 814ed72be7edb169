#include "entry_play.h"

#include <utility>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"

OnTheDemoPack::OnTheDemoPack() {
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    engine::Director::getInstance()->reset();
}

OnTheDemoPack::~OnTheDemoPack() {
    engine::FileUtils::shared().setResourceRoots({});
    engine::FileUtils::shared().setSearchPaths({});
}

ExitCode playEntry(const EntryPoint& entry, SessionSettings settings, std::ostream& hostLog) {
    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    target.enter = [&entry] { launch(entry); };
    PlaySession session(std::move(settings), hostLog);
    return session.run(target);
}

std::string shapeName(engine::Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
}
