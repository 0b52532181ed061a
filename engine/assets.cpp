#include "engine/assets.h"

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
  problems_.erase(path);
  for (const auto& [ext, reader] : readers_) {
    const std::filesystem::path file = contentDir_ / (path + ext);
    std::string problem;
    if (auto bytes = readFile(file, problem)) {
      AssetRead read = reader(*bytes);
      if (read.asset) return read.asset;
      problem = read.problem.empty() ? "cannot be read" : read.problem;
    }
    if (!problem.empty()) {
      problems_[path] = file.filename().string() + ": " + problem;
      return nullptr;
    }
  }
  return nullptr;
}

// A missing file is only an asset of another kind (each extension is tried in turn); anything
// else that keeps a file from being read is the asset's problem.
std::optional<std::string> Assets::readFile(const std::filesystem::path& file, std::string& problem) const {
  if (readFile_) return readFile_(file);
  FileRead read = readRegularFile(file, kMaxFileBytes);
  if (read.ok()) return std::move(read.bytes);
  if (!read.missing()) problem = read.problem;
  return std::nullopt;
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
  guarded("loading asset", "'" + path + "'", [&] { asset = loadUncached(path); });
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
  pending_.push_back(request);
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
