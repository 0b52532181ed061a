#include "gameplay/skin_preview.h"

void SkinPreview::SetSkin(int) {}
void SkinPreview::onFrame() {}
void SkinPreview::visitRefs(engine::RefVisitor& visit) { visit(skinObj); }
