# Precompiled headers: the heavy outside headers (fmt, json, glm) and the standard library are
# parsed once per target instead of once per file. This roughly halves a clean build on two cores.
option(BLOBMERGE_PCH "Use precompiled headers" ON)

set(BLOB_PCH_HEADERS
  <algorithm> <array> <cstdint> <functional> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(blob_use_pch target)
  if(NOT BLOBMERGE_PCH)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${BLOB_PCH_HEADERS} ${ARGN})
endfunction()
