/*
 * Sends exceptions caught while raising events to the error log.
 */
#include "engine/core/Event.h"

namespace engine::detail {

void LogHandlerException(const char* what) { Log::Error(std::string("Exception in SafeInvoke: ") + what); }

}  // namespace engine::detail
