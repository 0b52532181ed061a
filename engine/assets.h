#pragma once
// The asset store: everything the game loads by path ("Prefabs/UI/Loading", "Stage",
// "Audio/SFX/Coin"). Paths use forward slashes and carry no extension.
//  - text assets are files under the content folder (.json or .txt);
//  - templates are scene-object trees built by code registered for a path;
//  - other kinds (audio clips) come from loaders registered for a file extension.
// A missing asset, or one of another kind than asked for, gives empty; so does a file that cannot
// be read, and problem() then says why, for the one who asked to say (once, naming what it
// wanted). The default file reader reads only regular files up to kMaxFileBytes: a pipe or a
// device in the content folder is skipped instead of blocking the game or filling its memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "engine/service.h"

namespace engine {

class Engine;

class Asset {
 public:
  virtual ~Asset() = default;
  std::string path;
};

class TextAsset final : public Asset {
 public:
  std::string text;
};

// A saved tree of scene objects; instances are copies of `root`.
class Template final : public Asset {
 public:
  std::unique_ptr<SceneObject> root;
};

// What a reader made of a file's bytes: the asset, or why there is none.
struct AssetRead {
  AssetRead() = default;
  template <class A>
  AssetRead(std::shared_ptr<A> made) : asset(std::move(made)) {}  // NOLINT(google-explicit-constructor): an asset reads as one
  static AssetRead Unreadable(std::string why) {
    AssetRead read;
    read.problem = std::move(why);
    return read;
  }
  std::shared_ptr<Asset> asset;
  std::string problem;
};

// A file read from disk, and the asset made of its bytes.
using AssetReader = std::function<AssetRead(const std::string& bytes)>;
// The file system seam: a later browser build reads from its own package.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// An asynchronous load; the store finishes it on a later frame and the caller polls.
class LoadRequest {
 public:
  bool done() const { return done_; }
  const std::shared_ptr<Asset>& asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(asset_); }

 private:
  friend class Assets;
  bool done_ = false;
  std::shared_ptr<Asset> asset_;
  std::string path_;
};

class Assets final : public System {
 public:
  // Far beyond any content file; a bigger one is not ours, and reading it could exhaust memory.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

  explicit Assets(Engine& engine);

  void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  void setFileReader(FileReader reader) { readFile_ = std::move(reader); }

  // `build` fills the template's root object the first time the path is loaded.
  void registerTemplate(const std::string& path, std::function<void(SceneObject& root)> build);
  void registerReader(const std::string& extension, AssetReader reader);
  bool hasTemplate(const std::string& path) const { return builders_.count(path) > 0; }
  std::vector<std::string> templatePaths() const;

  // Synchronous loads; cached.
  std::shared_ptr<Asset> load(const std::string& path);
  template <class T>
  std::shared_ptr<T> load(const std::string& path) { return std::dynamic_pointer_cast<T>(load(path)); }
  std::optional<std::string> text(const std::string& path);
  // Why the latest load of `path` gave empty though a file is there ("Coin.wav: the file is
  // empty"); empty when it loaded, or when there is simply no such asset.
  std::string problem(const std::string& path) const;
  // Assets loaded and kept so far: what a long run's memory may grow by the first time it needs
  // each one.
  size_t cachedCount() const { return cache_.size(); }

  // Content that comes after the rest (a browser fetches the sounds while the game boots): a
  // load under `folder` ("Audio/SFX") that finds nothing before the folder has arrived is no
  // fault, only early; whoever wanted it asks again once arriving() says no more.
  void expectLater(const std::string& folder);
  void arrived(const std::string& folder);
  // The path lies under a folder that has not arrived yet.
  bool arriving(const std::string& path) const;

  // Finished inside the call when the asset is in memory (loaded before, or prefetched), else
  // on the next frame's asset pass.
  std::shared_ptr<LoadRequest> loadAsync(const std::string& path);
  // Starts reading and decoding a file's asset (a clip) off the main thread, so that loading it
  // later finds it in memory instead of reading it then. Templates, and what is in memory or
  // under way already, are left as they are; so is everything while a file reader of the
  // caller's own is set (it is called on the main thread alone), and in a browser page.
  void prefetch(const std::string& path);

  int order() const override { return -100; }  // before tweens and animations
  void onFrame() override;

 private:
  // What reading files takes, copied for a read off the main thread.
  struct FileSide {
    std::filesystem::path contentDir;
    FileReader readFile;
    std::map<std::string, AssetReader> readers;
  };
  struct FileAsset {
    std::shared_ptr<Asset> asset;
    std::string problem;  // why a file that is there gives nothing
    std::optional<std::string> failure;  // what a reader that threw said
  };
  static FileAsset readFromFiles(const FileSide& side, const std::string& path);
  FileSide files() const;
  // Records the read's problem (or its absence) and gives its asset.
  std::shared_ptr<Asset> kept(const std::string& path, FileAsset read);
  std::shared_ptr<Asset> loadUncached(const std::string& path);

  std::filesystem::path contentDir_;
  FileReader readFile_;
  std::map<std::string, std::function<void(SceneObject&)>> builders_;
  std::map<std::string, AssetReader> readers_;  // by extension, ".wav"
  std::map<std::string, std::shared_ptr<Asset>> cache_;
  std::map<std::string, std::string> problems_;  // by path, of the latest load that found a bad file
  std::vector<std::shared_ptr<LoadRequest>> pending_;
  std::map<std::string, std::future<FileAsset>> prefetching_;
  std::set<std::string> arriving_;  // folders, each with a final '/'
};

}  // namespace engine
