#pragma once

#include "engine/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) from the moment it goes down until it lifts or is
// cancelled. Locations are world points with the origin at the bottom left.
class Touch {
public:
    Touch(int id, Vec2 startLocation)
        : id_(id), location_(startLocation), previous_(startLocation), start_(startLocation) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the touch was at its previous event; the start location at Began.
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

    // Records a new position; the current one becomes the previous one.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
