#include "gameplay/box.h"

void Box::PlayClose() {}
void Box::PlayTape() {}
void Box::PlayFinish() {}
bool Box::receive(std::string_view) { return false; }
