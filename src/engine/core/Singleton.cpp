/*
 * Demangles a type's name and strips its namespaces, for naming nodes after their component.
 */
#include "engine/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace blob {

std::string ReadableTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler returns a malloc'd buffer, which must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace blob
