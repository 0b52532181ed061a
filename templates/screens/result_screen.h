#pragma once
// "Result": the veil and a panel with the day's headline, four stat rows (orders, complete
// lines, missed lines, earnings with the coin) and the three button layouts: green Continue
// alone (a perfect day), orange Retry and green Continue side by side (a partly successful
// one), orange Retry alone (a day without a complete line).
namespace engine {
class SceneObject;
}

void buildResultScreen(engine::SceneObject& root);
