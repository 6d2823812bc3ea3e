// The life of the reference host's state: one session from its start in an application folder to its end.
#pragma once

#include <memory>
#include <typeinfo>

#include "runtime/base/uString.h"

namespace host {

// The folder of the running program, with its trailing backslash.
String AppFolder();

// Drops everything that the host holds, the latest first. The next call into a library starts afresh from the files.
void EndSession();

std::shared_ptr<void> SessionObject(const std::type_info& type, std::shared_ptr<void> (*create)());

// The session's one object of a type, made on first use. Safe on any thread.
template <class T>
T& Session() {
    const auto create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return *static_cast<T*>(SessionObject(typeid(T), create).get());
}

}  // namespace host
