#pragma once
// The screen states; each value switches the screens that belong to it (LOSE switches none).
enum class UISTATE {
  MENU = 0,
  LEAVE = 1,
  INGAME = 2,
  SETTINGS = 3,
  WIN = 4,
  LOSE = 5,
  SHOP = 6,
  ORDER = 7,
  RESULT = 8,
};
