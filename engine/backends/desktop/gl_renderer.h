#pragma once
// Draws a DrawList with OpenGL 3.3 core (or ES 3.0): into an off-screen target of the requested
// size, then copied to the window: pixel for pixel when the sizes match, else stretched over the
// whole window with a linear filter. A multisampled scene shown at the window's own size is
// resolved straight into the window and the UI drawn there, one full-screen copy fewer; the
// off-screen picture is then composed only when it is read back or a frame changes little: such
// a frame is drawn again only within the bounds of what changed (changed_area.h), over the
// picture kept off-screen, and copied to the window: whole, or only the changed parts where the
// window's back buffer is known to hold a recent picture. Needs a current GL context (SdlWindow
// makes one).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/desktop/gl_label_atlas.h"
#include "engine/backends/desktop/gl_objects.h"
#include "engine/backends/desktop/gl_resolve_pass.h"
#include "engine/backends/desktop/gl_scene_pass.h"
#include "engine/backends/desktop/gl_texture.h"
#include "engine/backends/desktop/gl_ui_pass.h"
#include "engine/render/baked_atlases.h"
#include "engine/render/changed_area.h"
#include "engine/render/font_atlas.h"
#include "engine/render/label_painter.h"
#include "engine/render/picture_painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

// The atlases' pictures as their textures take them, made ready off the main thread.
struct AtlasTextures {
  gl::TextureLevels font, sprites;
};

struct GlRendererOptions {
  int msaaSamples = 0;          // 0: none; 4 smooths 3D edges at a fill-rate cost (see pixelRatio)
  bool presentToWindow = true;  // copy each frame to the default framebuffer
  LabelPainter paintLabel;      // the game's labels; none: labelled surfaces show their plain colour
  // Device pixels per point of the window: 1 on an ordinary monitor, 2 to 3 on phones.
  float pixelRatio = 1.f;
  PicturePainter paintPicture;  // the game's pictures, asked for by sprite name; none: only the procedural sprites
  // The sprites and glyphs (baked_atlases.h); none: painted here from the engine's own sprites.
  std::optional<UiAtlases> atlases;
  // The shader programs built over the frames before the first draw (buildAhead), not at the
  // start; one that does not build is then logged and what it draws left out.
  bool programsLater = false;
};

// Multisampling is used only while the picture as shown has fewer device pixels a point than
// this: finer pixels hide the stair-steps of 3D edges by themselves, and a multisampled target
// costs several times the fill and a resolve.
inline constexpr float kMultisampleBelowPixelRatio = 2.f;

class GlRenderer final : public Renderer {
 public:
  // nullptr (and log lines) when the fonts or the shaders cannot be set up.
  // `textures`: those of `options.atlases` as prepareTextures made them; none: made here.
  static std::unique_ptr<GlRenderer> create(GlRendererOptions options = {}, std::optional<AtlasTextures> textures = {});
  // The CPU's part of uploading the atlases, for any thread: a start does it while the window opens.
  static AtlasTextures prepareTextures(const UiAtlases& atlases);
  ~GlRenderer() override;

  void render(const DrawList& list, int width, int height) override;
  // The target as drawn (scene and UI at the target's size), not the stretched window.
  Image readBack() const override;
  RenderStats lastStats() const override { return stats_; }
  // The parts of the window the last frame changed (window pixels, origin at the bottom-left);
  // none: maybe all of it.
  std::optional<std::vector<PixelBox>> windowChange() const {
    return presented_.empty() ? std::nullopt : presented_.front();
  }

  // The window's drawable size the frame is copied to; {0, 0}, the default: the target's own.
  void setWindowSize(glm::ivec2 size) { windowSize_ = size; }
  // The part of the window the frame is shown in; the rest is filled with the sides' colour.
  // A size of {0, 0}, the default: the whole window.
  void setFrame(glm::ivec2 origin, glm::ivec2 size) {
    frameOrigin_ = origin;
    frameSize_ = size;
  }
  // How many presents ago the window's back buffer was drawn (back_buffer_age.h), told before
  // each frame; 0, the default: unknown, so every frame is copied to the window whole.
  void setBackBufferAge(int age) { backBufferAge_ = age; }
  // The window's device pixels per point, as it moves between screens.
  void setPixelRatio(float ratio) { options_.pixelRatio = ratio; }
  // The samples a frame this many pixels wide is drawn with, as the window is now (0: not multisampled).
  int samplesFor(int width) const;
  // The largest target this GL can draw into, per axis.
  glm::ivec2 maxTargetSize() const;

  // Builds one shader program not built yet, for a frame that draws nothing; false when all are.
  bool buildAhead() { return (scene_ && scene_->buildAhead()) || (ui_ && ui_->buildAhead()); }

  void waitIdle() const;  // until the GPU has finished every command (timing, tests)
  const FontAtlas& font() const { return font_; }
  const SpriteAtlas& sprites() const { return sprites_; }

 private:
  GlRenderer(GlRendererOptions options, UiAtlases atlases, const AtlasTextures& textures);
  void ensureTarget(int width, int height, int samples);
  // The multisampled scene into a single-sampled framebuffer, within `box`.
  void resolve(GLuint framebuffer, PixelBox box) const;
  // The parts of the kept picture this frame changes; none: draw it all.
  std::optional<std::vector<PixelBox>> changedPart(const DrawList& list, glm::ivec2 target) const;
  // Resolves into the window; false when this GL cannot (ES asks for the window's format to be
  // the target's), found at the first try and remembered.
  bool resolveIntoWindow();
  // The last frame's picture off-screen again when it was composed in the window only.
  void composeKept() const;
  void drawUi(GLuint framebuffer, RenderStats& stats) const;  // the laid-out UI over what is there
  // Where the off-screen picture ends: the resolved copy with MSAA, else the target itself.
  GLuint finished() const { return resolved_ ? resolved_.id() : target_.id(); }
  void bindTextures() const;  // unit 0 sprites, 1 font, 2 labels
  void dressSides(glm::ivec2 window) const;  // the window around a frame shown in part of it
  // What of this frame, changed in `parts`, the window's back buffer lacks; none: all of it.
  std::optional<std::vector<PixelBox>> windowParts(const std::optional<std::vector<PixelBox>>& parts) const;
  // Remembers what a present copied into the window: its parts, or none for all of it.
  void presented(std::optional<std::vector<PixelBox>> parts);
  // The resolve as a draw, where this GL has it (built at the first use); none: by a blit.
  const gl::ResolvePass* resolvePass();
  // Paints, places and uploads the pictures the UI names that the atlas does not hold yet.
  void placeNewPictures(const DrawList& list);

  GlRendererOptions options_;
  FontAtlas font_;
  SpriteAtlas sprites_;
  std::set<std::string, std::less<>> unknownPictures_;  // names the painter had no picture for
  gl::Object fontTexture_, spriteTexture_;
  std::unique_ptr<gl::LabelAtlas> labels_;  // refers to font_, declared after it
  std::optional<gl::ScenePass> scene_;
  // Drawn again by readBack when the last frame was composed in the window only.
  mutable std::optional<gl::UiPass> ui_;

  // The off-screen target; with MSAA the multisampled one resolves into `resolved_`.
  gl::Object target_, resolved_;
  gl::Object colour_, depth_, resolvedColour_;  // colour_: a texture when multisampled on desktop GL
  int width_ = 0, height_ = 0, samples_ = 0;
  enum class WindowResolve { Untried, Works, Refused };
#if defined(__EMSCRIPTEN__)
  // A page's canvas has no alpha channel (none is asked for), so the multisampled RGBA target
  // cannot be resolved into it; trying would put an error in the page's console every boot.
  WindowResolve windowResolve_ = WindowResolve::Refused;
#else
  WindowResolve windowResolve_ = WindowResolve::Untried;
#endif
  mutable bool resolvedStale_ = false;  // the last frame went to the window only
  std::optional<DrawList> shown_;       // what the kept picture shows
  glm::ivec2 windowSize_{0};
  glm::ivec2 frameOrigin_{0}, frameSize_{0};
  RenderStats stats_;
  long frames_ = 0;
  int backBufferAge_ = 0;
  // What the last presents copied into the window, the newest first; none: all of it.
  static constexpr std::size_t kPresentsKept = 3;
  std::vector<std::optional<std::vector<PixelBox>>> presented_;
  std::optional<gl::ResolvePass> resolvePass_;
  bool resolvePassTried_ = false;
};

}  // namespace engine
