/*
 * Writes images as PNG, reads them back with the test kit's reader and compares the bytes; a
 * NullRenderer frame saved through saveScreenshot takes the same route. The log is shared by the
 * tests, so those that provoke failures silence its echo first and turn it on again at the end.
 */
#include "engine/render/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "testkit/read_png.h"

namespace engine {
namespace {

std::string tempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(Png, WritesPixelsThatReadBackTheSame) {
  Image image(7, 3, 4);  // odd width: no row padding may creep in
  // 37 and 256 share no factor, so the 84 bytes all differ and a swapped row, column or channel
  // shows up.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 % 256);
  const std::string path = tempPath("render_png_test.png");
  ASSERT_TRUE(writePng(path, image));
  const Image back = test::readPng(path);
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
  std::remove(path.c_str());
}

TEST(Png, RefusesWhatItCannotWrite) {
  Log::setEcho(false);
  // Drops earlier entries, so the error found below comes from these calls.
  Log::clear();
  EXPECT_FALSE(writePng(tempPath("render_png_empty.png"), Image()));
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", Image(2, 2, 4)));
  EXPECT_TRUE(Log::contains("writePng", LogLevel::Error));
  Log::setEcho(true);
}

TEST(NullRenderer, AnswersLikeARendererWithoutDrawing) {
  Log::setEcho(false);
  NullRenderer renderer;
  // Until the first render there is no frame to read or save.
  EXPECT_TRUE(renderer.readBack().empty());
  EXPECT_FALSE(saveScreenshot(renderer, tempPath("render_null_none.png")));

  DrawList list;
  list.camera.clearColour = {1.0f, 0.5f, 0.0f, 1.0f};
  renderer.render(list, 4, 2);
  const Image frame = renderer.readBack();
  ASSERT_EQ(frame.width, 4);
  ASSERT_EQ(frame.height, 2);
  EXPECT_EQ(frame.at(3, 1, 0), 255);
  // 0.5 × 255 is 127.5, which must round up; cutting it off would give 127.
  EXPECT_EQ(frame.at(3, 1, 1), 128);
  EXPECT_EQ(frame.at(3, 1, 2), 0);
  EXPECT_EQ(renderer.frames(), 1);

  const std::string path = tempPath("render_null_frame.png");
  EXPECT_TRUE(saveScreenshot(renderer, path));
  EXPECT_EQ(test::readPng(path).pixels, frame.pixels);
  std::remove(path.c_str());
  Log::setEcho(true);
}

}  // namespace
}  // namespace engine
