/*
 * Shows boot progress through a sliding bar and a self-restarting text routine, until the screen
 * is either faded out or turned into an error panel. failed_ ends the text cycle for good.
 */
#include "ui/ui_loading.h"

#include <array>
#include <cctype>

#include "ui/screen_helpers.h"

namespace {

constexpr std::array<const char*, 4> kDots{"Loading", "Loading.", "Loading..", "Loading..."};

// "the stage asset ..." reads as a sentence on screen.
std::string Sentence(std::string text) {
  // The cast matters because toupper is undefined for negative char values other than EOF.
  if (!text.empty()) text.front() = char(std::toupper(static_cast<unsigned char>(text.front())));
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace

void UILoading::onBegin() {
  anim = object().get<engine::AnimationPlayer>();
  // The handle is replaced at every new pass, so that ShowError stops the pass now running.
  dots_ = startRoutine(LoadingText());
  if (loadingBar) loadingBar->setValue(0.f);
}

engine::Routine UILoading::LoadingText() {
  for (const char* text : kDots) {
    screens::SetText(loading, text);
    co_await engine::waitSeconds(kDotSeconds);
  }
  // A pass lasts 4 * 0.75 = 3 seconds, then hands over to a fresh routine.
  if (!failed_) dots_ = startRoutine(LoadingText());
}

void UILoading::AddLoadingBar(float value) {
  currValue += value;
  // Listeners run after the sum is updated, so CurrValue already includes this advance, and they
  // are told even when there is no bar.
  onAdvance.invoke(*this, value);
  if (!loadingBar) return;
  // The newest aim wins; several advances in one frame would otherwise pull the bar together.
  engine::tweens().stop(barTween_);
  // From 0, an advance of 0.1 brings currValue to 0.1 and aims the bar at 0.2.
  barTween_ = engine::tweens().sliderValue(*loadingBar, currValue + value, kBarSeconds);
}

void UILoading::FadeAnimation() { startRoutine(_FadeAnimation()); }

engine::Routine UILoading::_FadeAnimation() {
  if (anim) anim->play("Close");
  co_await engine::waitSeconds(kCloseSeconds);
  object().setActive(false);
}

void UILoading::ShowError(const std::string& message) {
  failed_ = true;
  stopRoutine(dots_);
  screens::SetActive(loading.get(), false);
  screens::SetActive(loadingBar.get(), false);
  screens::SetText(error, Sentence(message));
  screens::SetActive(errorPanel, true);
}

void UILoading::visitRefs(engine::RefVisitor& visit) {
  visit(loading);
  visit(loadingBar);
  visit(errorPanel);
  visit(error);
  visit(anim);
}
