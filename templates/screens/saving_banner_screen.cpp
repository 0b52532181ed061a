#include "templates/screens/saving_banner_screen.h"

#include "engine/scene_object.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "ui/saving_banner.h"

namespace {

using engine::Vec2;

// Below every top bar and the order's pick list, above the first control of any dialog: on
// every screen nothing there is pressed, and the screen's title stays readable.
constexpr float kTop = 560.f;
constexpr float kLineHeight = 44.f;
constexpr float kPadding = 20.f;
constexpr Vec2 kSize{kit::kDesignSize.x - 2.f * kit::kMargin, 2.f * kPadding + 2.f * kLineHeight};

}  // namespace

void buildSavingBannerScreen(engine::SceneObject& root) {
  SavingBanner& banner = root.add<SavingBanner>();
  const kit::Panel panel =
      kit::addPanel(root, "Banner", {{0.5f, 1.f}, kSize, {0.f, -kTop}}, {kit::palette().danger, kit::kRadius.button});
  panel.face.takesPresses = false;
  const kit::TextStyle style{.size = kit::kType.small, .colour = kit::palette().textOnPanel, .wrap = false};
  kit::addText(panel.root, "Title", SavingBanner::kTitle, style, {{0.5f, 1.f}, {kSize.x, kLineHeight}, {0.f, -kPadding}});
  kit::TextStyle reasonStyle = style;
  reasonStyle.bold = false;
  banner.reason = engine::Ref<engine::ui::Text>(
      kit::addText(panel.root, "Reason", "", reasonStyle, {{0.5f, 0.f}, {kSize.x, kLineHeight}, {0.f, kPadding}}));
  banner.panel = engine::Ref<engine::SceneObject>(panel.root);
  panel.root.setActive(false);
}
