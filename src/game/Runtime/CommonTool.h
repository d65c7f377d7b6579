#pragma once

namespace Kovrin {

struct CommonTool {
  // Whether the configured channel is an overseas one (Google, iOS overseas, the Android channel,
  // and Quon/Android_Light builds whose implementation reports the overseas Huawei store).
  static bool IsSeaApp();
  // Running inside an Android host application: a Java host (real or simulated) is installed.
  static bool IsAndroidPlatform();
  // On a machine without an Android host, the Android channels talk to the simulated host unless
  // the setting "host.application" is "none".
  static void EnsureAndroidHost();
};

}  // namespace Kovrin
