#pragma once
// Asset folders and fixed totals. A full asset path is a folder followed by the asset's
// name: Const::UI_PATH + "Loading".
#include <string>

struct Const {
  static inline const std::string UI_PATH = "Prefabs/UI/";
  static inline const std::string SFX_PATH = "Audio/SFX/";
  static inline const std::string BGM_PATH = "Audio/BGM/";
  static inline const std::string PARTICLE_PATH = "Prefabs/VFX/";
  static inline const std::string STAGE_PATH = "Prefabs/Stages/Stage";  // the stage number follows directly
  static inline const std::string ENVIRONMENT_PATH = "Prefabs/Environment/Idle_Game/Environment/";
  static inline const std::string ENVIRONMENT_PATH_OUTSIDE = "Prefabs/Environment/Outside/";
  static inline const std::string ITEM_PATH = "Prefabs/Items/";
  static inline const std::string BASE_PATH = "Prefabs/Bases/";
  static inline const std::string FOOD_VISUAL_PATH = "Visual/";

  static constexpr int TOTAL_SFX = 15;  // one clip per sound effect
  static constexpr int TOTAL_BGM = 1;   // one clip per music track
  static constexpr int TOTAL_LEVEL = 50;
  static constexpr int SAMPLE_SIZE = 1024;
  static constexpr int TOTAL_BGCOLOR = 6;
  static constexpr int TOTAL_COLOR = 8;
  static constexpr int MAX_ENVIRONMENT = 30;
};
