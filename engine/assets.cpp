#include "engine/assets.h"

#include <exception>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/files/read_regular_file.h"
#include "engine/guard.h"
#include "engine/log.h"

namespace engine {
namespace {

// Asset paths stay inside the content folder.
bool safeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

}  // namespace

Assets::Assets(Engine& engine) : contentDir_(engine.options().contentDir) {
  auto text = [](const std::string& bytes) {
    auto a = std::make_shared<TextAsset>();
    a->text = bytes;
    return a;
  };
  readers_[".json"] = text;
  readers_[".txt"] = text;
  readers_[".wav"] = readAudioClip;
  readers_[".ogg"] = readVorbisClip;  // tried first: the map keeps extensions in order
}

void Assets::registerTemplate(const std::string& path, std::function<void(SceneObject&)> build) {
  builders_[path] = std::move(build);
  cache_.erase(path);
}

void Assets::registerReader(const std::string& extension, AssetReader reader) {
  readers_[extension] = std::move(reader);
}

std::vector<std::string> Assets::templatePaths() const {
  std::vector<std::string> out;
  for (const auto& [path, _] : builders_) out.push_back(path);
  return out;
}

std::shared_ptr<Asset> Assets::loadUncached(const std::string& path) {
  if (auto it = builders_.find(path); it != builders_.end()) {
    auto t = std::make_shared<Template>();
    const size_t slash = path.rfind('/');
    t->root = std::make_unique<SceneObject>(slash == std::string::npos ? path : path.substr(slash + 1));
    it->second(*t->root);
    return t;
  }
  if (!safeRelative(path)) return nullptr;
  return kept(path, readFromFiles(files(), path));
}

Assets::FileSide Assets::files() const { return {contentDir_, readFile_, readers_}; }

std::shared_ptr<Asset> Assets::kept(const std::string& path, FileAsset read) {
  if (read.problem.empty())
    problems_.erase(path);
  else
    problems_[path] = std::move(read.problem);
  return std::move(read.asset);
}

// A missing file is only an asset of another kind (each extension is tried in turn); anything
// else that keeps a file from being read is the asset's problem.
Assets::FileAsset Assets::readFromFiles(const FileSide& side, const std::string& path) {
  for (const auto& [ext, reader] : side.readers) {
    const std::filesystem::path file = side.contentDir / (path + ext);
    std::string problem;
    std::optional<std::string> bytes;
    if (side.readFile) {
      bytes = side.readFile(file);
    } else {
      FileRead read = readRegularFile(file, kMaxFileBytes);
      if (read.ok())
        bytes = std::move(read.bytes);
      else if (!read.missing())
        problem = read.problem;
    }
    if (bytes) {
      AssetRead read = reader(*bytes);
      if (read.asset) return {std::move(read.asset), {}, {}};
      problem = read.problem.empty() ? "cannot be read" : read.problem;
    }
    if (!problem.empty()) return {nullptr, file.filename().string() + ": " + problem, {}};
  }
  return {};
}

void Assets::prefetch(const std::string& path) {
#if !defined(__EMSCRIPTEN__)  // a page has one thread: its loads read as before
  // A file reader of the caller's own is called on the main thread alone.
  if (readFile_ || cache_.contains(path) || prefetching_.contains(path) || builders_.contains(path) || !safeRelative(path))
    return;
  prefetching_[path] = std::async(std::launch::async, [side = files(), path]() -> FileAsset {
    try {
      return readFromFiles(side, path);
    } catch (const std::exception& e) {  // a reader is game code: logged by the load, as there
      return {nullptr, {}, e.what()};
    } catch (...) {
      return {nullptr, {}, "unknown failure"};
    }
  });
#else
  (void)path;
#endif
}

std::string Assets::problem(const std::string& path) const {
  const auto it = problems_.find(path);
  return it == problems_.end() ? std::string() : it->second;
}

std::shared_ptr<Asset> Assets::load(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  // Builders and readers are game code: one that fails gives empty, like a missing asset,
  // and the other loads of the frame still finish.
  std::shared_ptr<Asset> asset;
  if (auto fetching = prefetching_.find(path); fetching != prefetching_.end()) {
    FileAsset read = fetching->second.get();  // a load asked for now waits for the read under way
    prefetching_.erase(fetching);
    if (read.failure) logFailure("loading asset", "'" + path + "'", read.failure->c_str());
    asset = kept(path, std::move(read));
  } else {
    guarded("loading asset", "'" + path + "'", [&] { asset = loadUncached(path); });
  }
  if (asset) {
    asset->path = path;
    cache_[path] = asset;
  }
  return asset;
}

std::optional<std::string> Assets::text(const std::string& path) {
  if (auto t = load<TextAsset>(path)) return t->text;
  return std::nullopt;
}

namespace {
std::string asFolder(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

void Assets::expectLater(const std::string& folder) { arriving_.insert(asFolder(folder)); }

void Assets::arrived(const std::string& folder) { arriving_.erase(asFolder(folder)); }

bool Assets::arriving(const std::string& path) const {
  for (const std::string& folder : arriving_)
    if (path.starts_with(folder)) return true;
  return false;
}

std::shared_ptr<LoadRequest> Assets::loadAsync(const std::string& path) {
  auto request = std::make_shared<LoadRequest>();
  request->path_ = path;
  // A prefetched asset counts as in memory: by now its read has long finished, and were it not,
  // waiting for it here keeps a run on the virtual clock the same from one run to the next.
  if (cache_.contains(path) || prefetching_.contains(path)) {
    request->asset_ = load(path);
    request->done_ = true;
  } else {
    pending_.push_back(request);
  }
  return request;
}

void Assets::onFrame() {
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& r : batch) {
    r->asset_ = load(r->path_);
    r->done_ = true;
  }
}

}  // namespace engine
