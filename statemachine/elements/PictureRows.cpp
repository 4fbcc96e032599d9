/*
 * Builds the slider row for a picture's showing time, reading and writing the int that `time`
 * finds in the holder.
 */
#include "statemachine/elements/PictureRows.h"

namespace fields {

Field PictureTime(const char* name, int* (*time)(DataHolder&)) {
  return Slider<DataHolder>(name, "settings.time", 0, 11, [time](DataHolder& h) { return *time(h); }, [time](DataHolder& h, int v) { *time(h) = v; },
                            Unit("settings.unit.seconds", 10));
}

}  // namespace fields
