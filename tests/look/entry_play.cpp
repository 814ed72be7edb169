/*
 * Swaps the process-wide resource roots and resets the director for a test, then empties the roots
 * and search paths afterwards.
 */
#include "entry_play.h"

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

std::string shapeName(engine::Size window) {
    // Whole numbers keep the decimal point out of test names.
    return std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
}
