/*
 * Runs an entry point by giving a PlaySession two callbacks, start-up and entry call, and
 * returning the session's exit code.
 */
#include "player/entry_play.h"

#include "app/app_delegate.h"

ExitCode playEntryPoint(const EntryPoint& entry, SessionSettings settings, std::ostream& hostLog) {
    AppDelegate application;
    PlayTarget target;
    // Both callbacks capture by reference, so target must not outlive this call.
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    target.enter = [&entry] { launch(entry); };
    PlaySession session(std::move(settings), hostLog);
    return session.run(target);
}
