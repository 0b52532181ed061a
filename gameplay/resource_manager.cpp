#include "gameplay/resource_manager.h"

void ResourceManager::ChangeBackground(engine::Camera*) {}
void ResourceManager::ReloadName() {}
