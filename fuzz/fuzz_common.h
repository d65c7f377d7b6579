#pragma once
// Shared by the fuzz targets: the raw input as text, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/device/log.h"

inline std::string FuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void FuzzQuietLog() {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
}
