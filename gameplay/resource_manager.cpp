/*
 * The background call only counts; reloading overwrites usedName with a fresh copy.
 */
#include "gameplay/resource_manager.h"

void ResourceManager::ChangeBackground(engine::Camera* /*cam*/) { ++counter; }

void ResourceManager::ReloadName() { usedName = names; }
