/*
 * Finds scene objects by path or bare name and explains a failed lookup. Every search goes through
 * one depth-first walk that visits a parent before its children, so matches and path lists come
 * out in hierarchy order. lookUpPath sorts the matches into usable and inactive ones, then words
 * its error from those two lists, asking for similar names only when both are empty.
 */
#include "engine/app/object_paths.h"

#include <algorithm>
#include <cctype>

#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

constexpr size_t kMostCandidatesShown = 12;

template <class Fn>
void walkListed(SceneObject& object, Fn& fn) {
  // Returning before the children are visited is what leaves out the whole subtree of a hidden
  // object.
  if (object.hidden) return;
  fn(object);
  for (const auto& child : object.children()) walkListed(*child, fn);
}

template <class Fn>
void forEachListed(const Scene& scene, Fn&& fn) {
  for (const auto& root : scene.roots()) walkListed(*root, fn);
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// With 14 paths, 12 are listed, followed by " and 2 more".
std::string listed(const std::vector<std::string>& paths) {
  std::string out;
  for (size_t i = 0; i < paths.size() && i < kMostCandidatesShown; ++i) out += (i ? ", " : "") + paths[i];
  if (paths.size() > kMostCandidatesShown) out += " and " + std::to_string(paths.size() - kMostCandidatesShown) + " more";
  return out;
}

std::vector<std::string> pathsOf(const std::vector<Ref<SceneObject>>& objects) {
  std::vector<std::string> out;
  for (const auto& o : objects)
    if (o) out.push_back(o->path());
  return out;
}

// For a path that names nothing: objects whose name holds the last part of it, else the roots.
std::string candidatesFor(const Scene& scene, std::string_view path) {
  // Without a '/', rfind gives npos and adding 1 wraps to 0, so the whole name is used. A path
  // ending in '/' leaves nothing to search for and falls through to the roots.
  const std::string wanted = lower(path.substr(path.rfind('/') + 1));
  std::vector<std::string> similar;
  forEachListed(scene, [&](SceneObject& o) {
    if (!wanted.empty() && lower(o.name()).find(wanted) != std::string::npos) similar.push_back(o.path());
  });
  if (!similar.empty()) return "similar names: " + listed(similar);
  std::vector<std::string> roots;
  for (const auto& root : scene.roots())
    if (!root->hidden) roots.push_back(root->name());
  return roots.empty() ? "the scene is empty" : "roots: " + listed(roots);
}

}  // namespace

PathLookup lookUpPath(const Scene& scene, std::string_view path, bool activeOnly) {
  PathLookup result;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) {
    result.error = "an empty path names nothing";
    return result;
  }
  // Decided after leading slashes are dropped, so "/Play" is looked up as a bare name at any
  // depth.
  const bool fromRoot = path.find('/') != std::string_view::npos;
  std::vector<Ref<SceneObject>> named, inactive;
  forEachListed(scene, [&](SceneObject& o) {
    const bool match = fromRoot ? o.path() == path : o.name() == path;
    if (!match) return;
    // An inactive object does not make a name ambiguous when `activeOnly` is set: one active and
    // one inactive "Play" give a single match.
    auto& into = activeOnly && !o.activeInScene() ? inactive : named;
    into.emplace_back(o);
  });
  result.matches = named;
  const std::string quoted = "\"" + std::string(path) + "\"";
  if (named.size() > 1)
    result.error = quoted + " is ambiguous: " + std::to_string(named.size()) + " objects match: " + listed(pathsOf(named));
  else if (named.empty() && !inactive.empty())
    result.error = quoted + " is not active: " + listed(pathsOf(inactive));
  else if (named.empty())
    result.error = "no object " + quoted + "; " + candidatesFor(scene, path);
  return result;
}

std::vector<std::string> allPaths(const Scene& scene) {
  std::vector<std::string> out;
  forEachListed(scene, [&](SceneObject& o) { out.push_back(o.path()); });
  return out;
}

}  // namespace engine
