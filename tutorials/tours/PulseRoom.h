#pragma once
// How far a pulsing object may grow: the largest scale about its pivot that keeps it inside the
// screen and clear of the neighbours beside it (its siblings that draw or take touches and do not
// lie under it already). A button in a full bar (Start beside the eraser at the screen's edge)
// therefore swings less than a tile in open space. Main thread.
namespace engine {
class GameObject;
}

// Between 1 (touching the edge or a neighbour) and `wanted`. An edge already past the screen's
// edge does not hold it back.
float PulseRoom(const engine::GameObject& object, float wanted);
