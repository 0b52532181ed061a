#pragma once
// A class's name as written in code, from the compiler's encoded name of its type (what
// typeid(...).name() gives): "6Camera" is "Camera", "N6engine6CameraE" "engine::Camera".
#include <string>

namespace engine {

// Classes and nested classes are read here; a name in any other form (a template's arguments,
// say) goes to the runtime's full decoder where the program carries one, else comes back as it is.
std::string readableTypeName(const char* encoded);

}  // namespace engine
