#include "engine/backends/desktop/gl_renderer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/backends/desktop/gl_texture.h"
#include "engine/log.h"

namespace engine {
namespace {
// Filtered without dark fringes, and drawn smaller than baked without shimmering.
constexpr gl::TextureOptions kSpriteTexture{.premultiply = true, .mipmaps = true};
constexpr gl::TextureOptions kFontTexture{.premultiply = false, .mipmaps = true};
}  // namespace

AtlasTextures GlRenderer::prepareTextures(const UiAtlases& atlases) {
  return {gl::textureLevels(atlases.font.image(), kFontTexture), gl::textureLevels(atlases.sprites.image(), kSpriteTexture)};
}

std::unique_ptr<GlRenderer> GlRenderer::create(GlRendererOptions options, std::optional<AtlasTextures> textures) {
  std::optional<UiAtlases> atlases = std::move(options.atlases);
  options.atlases.reset();
  if (!atlases) {
    atlases = bakeUiAtlases(spriteTable());
    textures.reset();  // they were made of other atlases
  }
  if (!atlases) return nullptr;
  if (!textures) textures = prepareTextures(*atlases);
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(options), std::move(*atlases), *textures));
  if (!renderer->scene_ || !renderer->ui_) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(GlRendererOptions options, UiAtlases atlases, const AtlasTextures& textures)
    : options_(std::move(options)),
      font_(std::move(atlases.font)),
      sprites_(std::move(atlases.sprites)),
      fontTexture_(gl::uploadTexture(textures.font, kFontTexture)),
      spriteTexture_(gl::uploadTexture(textures.sprites, kSpriteTexture)),
      labels_(std::make_unique<gl::LabelAtlas>(font_, options_.paintLabel)),
      scene_(gl::ScenePass::create(options_.programsLater)),
      ui_(gl::UiPass::create(options_.programsLater)) {
  options_.msaaSamples = std::max(options_.msaaSamples, 0);
}

GlRenderer::~GlRenderer() = default;

int GlRenderer::samplesFor(int width) const {
  // The target is stretched over the window: its pixels are that much coarser or finer.
  const float stretch = windowSize_.x > 0 ? static_cast<float>(width) / static_cast<float>(windowSize_.x) : 1.f;
  return options_.pixelRatio * stretch < kMultisampleBelowPixelRatio ? options_.msaaSamples : 0;
}

void GlRenderer::ensureTarget(int width, int height, int samples) {
  if (width == width_ && height == height_ && samples == samples_ && target_) return;
  shown_.reset();  // the new target holds no picture yet
  width_ = width;
  height_ = height;
  samples_ = samples;
  target_ = gl::Object(gl::ObjectKind::Framebuffer);
  colour_ = gl::Object();
  depth_ = gl::Object(gl::ObjectKind::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.id());
#if !defined(__EMSCRIPTEN__)
  // Multisampled, a texture, so that parts can be resolved by a draw (gl_resolve_pass.h).
  if (samples > 0) {
    colour_ = gl::Object(gl::ObjectKind::Texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_.id());
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colour_.id(), 0);
  }
#endif
  if (!colour_) {
    colour_ = gl::Object(gl::ObjectKind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::error("GlRenderer: the off-screen target is incomplete");

  resolved_ = gl::Object();
  resolvedColour_ = gl::Object();
  if (samples > 0) {
    resolved_ = gl::Object(gl::ObjectKind::Framebuffer);
    resolvedColour_ = gl::Object(gl::ObjectKind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_.id());
  }
}

void GlRenderer::render(const DrawList& list, int width, int height) {
  stats_ = {};
  width = std::max(width, 1);
  height = std::max(height, 1);
  ensureTarget(width, height, samplesFor(width));
  const glm::ivec2 target(width, height);
  // Only what changed is drawn again over the kept picture; everything else stands.
  const std::optional<std::vector<PixelBox>> parts = changedPart(list, target);
  const glm::ivec2 window = glm::all(glm::greaterThan(windowSize_, glm::ivec2(0))) ? windowSize_ : target;
  const bool framed = glm::all(glm::greaterThan(frameSize_, glm::ivec2(0))) && frameSize_ != window;
  const glm::ivec2 at = framed ? frameOrigin_ : glm::ivec2(0);
  const glm::ivec2 shown = framed ? frameSize_ : window;
  const bool pixelForPixel = options_.presentToWindow && !framed && shown == target;
  // A multisampled frame is finished in the window, one copy fewer, where the window holds the
  // rest of its picture: always for a frame drawn whole; for one in parts, when its back buffer
  // holds the last picture and is known to take the resolve.
  const bool intoWindow = resolved_ && pixelForPixel &&
                          (!parts || (backBufferAge_ == 1 && windowResolve_ == WindowResolve::Works));
  if (parts && !intoWindow) composeKept();  // the parts are drawn over the whole of the last picture
  const std::vector<PixelBox> boxes = parts.value_or(std::vector<PixelBox>{{{0, 0}, target}});
  stats_.pixelsRedrawn = area(boxes);
  // Where the UI paints over all of a part, the scene under it cannot show.
  std::vector<PixelBox> sceneBoxes;
  std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(sceneBoxes),
               [&](const PixelBox& box) { return !parts || !hiddenByUi(list, box); });
  const auto clip = [&parts](const PixelBox& box) {
    if (parts) glScissor(box.from.x, box.from.y, box.to.x - box.from.x, box.to.y - box.from.y);
  };
  if (parts) glEnable(GL_SCISSOR_TEST);

  // What cannot reach a part is left out rather than clipped away: the rasteriser would still
  // take in every triangle.
  std::optional<PartFilter> within, sceneWithin;
  if (parts) {
    within.emplace(list, target, *parts);
    sceneWithin.emplace(list, target, sceneBoxes);
  }
  scene_->prepare(list, height, *labels_, sceneWithin ? &*sceneWithin : nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.id());
  glViewport(0, 0, width, height);
  const Colour clear = list.camera.clearColour;
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  bindTextures();
  for (const PixelBox& box : sceneBoxes) {
    clip(box);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // Depth and stencil share one buffer: cleared together it is one plain fill, while depth
    // alone must keep every stencil byte and goes through a masked loop.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene_->draw(list, *labels_, sprites_, stats_, parts.has_value());
  }
  if (!parts) {
    glFlush();
    glFlush();  // the scene is rasterised while the UI is laid out (see ScenePass::drawMeshes)
  }
  placeNewPictures(list);
  ui_->prepare(list, font_, sprites_, within ? &*within : nullptr);

  if (intoWindow && (parts || resolveIntoWindow())) {
    // The off-screen copy then lacks what this frame changed: composed again from the kept
    // scene when it is needed.
    resolvedStale_ = resolvedStale_ || !parts || !parts->empty();
    if (parts) {
      const gl::ResolvePass* byDraw = resolvePass();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      for (const PixelBox& box : sceneBoxes) {
        clip(box);
        if (byDraw)
          byDraw->draw(colour_.id(), samples_);
        else
          resolve(0, box);
      }
    }
    for (const PixelBox& box : boxes) {
      clip(box);
      drawUi(0, stats_);
    }
    presented(parts);
  } else {
    resolvedStale_ = false;  // composed afresh, or whole again before the parts went over it
    // All parts resolved before the UI goes over any: a software rasteriser finishes what it
    // was given each time the framebuffer drawn into changes.
    for (const PixelBox& box : sceneBoxes)
      if (resolved_) {
        clip(box);
        resolve(resolved_.id(), box);
      }
    for (const PixelBox& box : boxes) {
      clip(box);
      drawUi(finished(), stats_);
    }
    glDisable(GL_SCISSOR_TEST);
    if (options_.presentToWindow) {
      if (framed) dressSides(window);
      // Stretching reads the single-sampled picture: a multisampled read must keep its size.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, finished());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // Pixel for pixel, the window's back buffer may still hold a recent picture: then only
      // what changed since is copied into it.
      const std::optional<std::vector<PixelBox>> copied = pixelForPixel ? windowParts(parts) : std::nullopt;
      if (copied) {
        for (const PixelBox& box : *copied)
          glBlitFramebuffer(box.from.x, box.from.y, box.to.x, box.to.y, box.from.x, box.from.y, box.to.x, box.to.y,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
      } else {
        glBlitFramebuffer(0, 0, width, height, at.x, at.y, at.x + shown.x, at.y + shown.y, GL_COLOR_BUFFER_BIT,
                          pixelForPixel ? GL_NEAREST : GL_LINEAR);
      }
      presented(pixelForPixel ? parts : std::nullopt);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shown_ = list;
  ++frames_;
}

std::optional<std::vector<PixelBox>> GlRenderer::changedPart(const DrawList& list, glm::ivec2 target) const {
  if (!shown_) return std::nullopt;  // no picture kept
  std::optional<std::vector<PixelBox>> parts = changedArea(*shown_, list, target);
  // Past half of it, the clipped frame's extra copy costs more than the part it leaves out.
  if (parts && area(*parts) * 2 > target.x * target.y) parts.reset();
  return parts;
}

std::optional<std::vector<PixelBox>> GlRenderer::windowParts(const std::optional<std::vector<PixelBox>>& parts) const {
  const auto age = static_cast<std::size_t>(std::max(backBufferAge_, 0));
  if (!parts || age == 0 || age > presented_.size() + 1) return std::nullopt;
  // The back buffer lacks what this frame and the frames presented after it changed.
  std::vector<PixelBox> boxes = *parts;
  for (std::size_t i = 0; i + 1 < age; ++i) {
    if (!presented_[i]) return std::nullopt;
    boxes.insert(boxes.end(), presented_[i]->begin(), presented_[i]->end());
  }
  return boxes;
}

void GlRenderer::presented(std::optional<std::vector<PixelBox>> parts) {
  presented_.insert(presented_.begin(), std::move(parts));
  if (presented_.size() > kPresentsKept) presented_.pop_back();
}

const gl::ResolvePass* GlRenderer::resolvePass() {
  // Built at the first frame drawn in parts, not at start: most runs begin with whole frames.
  if constexpr (gl::ResolvePass::kAvailable)
    if (!resolvePassTried_) {
      resolvePassTried_ = true;
      resolvePass_ = gl::ResolvePass::create();
    }
  return resolvePass_ ? &*resolvePass_ : nullptr;
}

void GlRenderer::dressSides(glm::ivec2 window) const {
  // The look's panel blue, as around a phone's screen held upright.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, window.x, window.y);
  glClearColor(0x21 / 255.0f, 0x41 / 255.0f, 0x8F / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::placeNewPictures(const DrawList& list) {
  if (!options_.paintPicture) return;
  for (const UiItem& item : list.ui) {
    const UiImage* image = std::get_if<UiImage>(&item);
    if (!image || image->sprite.empty() || sprites_.find(image->sprite) || unknownPictures_.contains(image->sprite)) continue;
    const Image picture = options_.paintPicture(image->sprite, sprites_.spriteSize(), font_);
    const auto place = picture.empty() ? std::nullopt : sprites_.placePicture(image->sprite, picture);
    if (!place) {  // the UI pass tells of it
      unknownPictures_.insert(image->sprite);
      continue;
    }
    gl::refreshTexture(spriteTexture_, sprites_.image(), {place->pixel, place->pixel + sprites_.spriteSize()}, kSpriteTexture);
  }
}

// Unit 0 is made active again at the end, so later texture calls that name no unit act on it.
void GlRenderer::bindTextures() const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_.id());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture_.id());
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, labels_->texture().id());
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::resolve(GLuint framebuffer, PixelBox box) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(box.from.x, box.from.y, box.to.x, box.to.y, box.from.x, box.from.y, box.to.x, box.to.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool GlRenderer::resolveIntoWindow() {
  if (windowResolve_ == WindowResolve::Refused) return false;
  const bool first = windowResolve_ == WindowResolve::Untried;
  // Errors left from before would read as this blit's; a lost context repeats its error, so the
  // drain is bounded.
  for (int i = 0; first && i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  resolve(0, {{0, 0}, {width_, height_}});
  if (!first) return true;
  // Asked once: some drivers make the error query a round trip.
  windowResolve_ = glGetError() == GL_NO_ERROR ? WindowResolve::Works : WindowResolve::Refused;
  if (windowResolve_ == WindowResolve::Refused)
    Log::info("GlRenderer: the window's format differs from the target's; each frame is copied to it");
  return windowResolve_ == WindowResolve::Works;
}

void GlRenderer::drawUi(GLuint framebuffer, RenderStats& stats) const {
  // The UI smooths its own edges: drawn over the resolved scene, it blends each pixel once
  // instead of once per sample.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width_, height_);
  ui_->draw(width_, height_, stats);
}

void GlRenderer::composeKept() const {
  if (!resolvedStale_ || !shown_) return;
  // The last frames were composed in the window, whose picture is gone after the swap: the
  // multisampled scene is still here, and the UI is laid out whole again (a frame drawn in
  // parts laid out only what reached them).
  RenderStats ignored;
  bindTextures();
  resolve(resolved_.id(), {{0, 0}, {width_, height_}});
  ui_->prepare(*shown_, font_, sprites_);
  drawUi(resolved_.id(), ignored);
  resolvedStale_ = false;
}

Image GlRenderer::readBack() const {
  if (frames_ == 0) return {};
  composeKept();
  Image image(width_, height_, 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finished());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height_ - 1 - y)));
  return image;
}

glm::ivec2 GlRenderer::maxTargetSize() const {
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // Both limits apply, so the smaller wins on each axis: a renderbuffer limit of 8192 with
  // viewport limits of 16384 gives 8192 by 8192.
  return glm::min(glm::ivec2(renderbuffer), glm::ivec2(viewport[0], viewport[1]));
}

void GlRenderer::waitIdle() const { glFinish(); }

}  // namespace engine
