#pragma once

#include <nlohmann/json.hpp>

namespace decant {

// The records read from assets and replies: every member optional, but a present member of the
// wrong type, or a record that is not an object, throws with its JSON path.
inline void RequireObject(const nlohmann::json& json) {
    if (!json.is_object())
        (void)json.get<nlohmann::json::object_t>();
}

template <class T>
void ReadOptional(const nlohmann::json& json, const char* key, T& field) {
    if (auto it = json.find(key); it != json.end())
        field = it->template get<T>();
}

}  // namespace decant
