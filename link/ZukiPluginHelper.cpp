/*
 * From its start on, exempts the component's object from removal on load.
 */
#include "link/ZukiPluginHelper.h"

#include "engine/scene/Scene.h"

void ZukiPluginHelper::Start() { engine::DontDestroyOnLoad(gameObject()); }
